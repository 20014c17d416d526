#ifndef FORMS_JPEGDECODE_H
#define FORMS_JPEGDECODE_H

#include "geometry.h"

#include <cstdint>
#include <string_view>

namespace forms {

// How decoding a JPEG ended.
enum class JpegOutcome {
    Decoded,
    Damaged,     // data that cannot be a picture
    Unsupported, // a kind of JPEG left to the platform's decoder
};

// Where a whole-size decode hands its picture: told the picture's size before
// any row, then its rows top down, a band at a time, each of the picture's
// full width, opaque 0xFFRRGGBB. Rows handed before an outcome other than
// Decoded are no picture.
class JpegRows
{
public:
    virtual ~JpegRows() = default;
    virtual void begin(Size size) = 0;
    virtual void addRows(const std::uint32_t *rows, int count) = 0;
};

// The picture of a JPEG file at its own size, as the JPEG library decodes it
// by default: its accurate integer inverse transform, and colours stored at
// half the size interpolated smoothly. A file of one interleaved scan is
// decoded a row of blocks at a time and never held whole; one of several
// scans, progressive or not, holds every coefficient, 16 bits each, and is
// Unsupported where they would not fit the picture memory budget, or where
// its scans would read each block more often than any encoder's files do.
// The same kinds of file as decodeJpegEighth; a coefficient placed past the
// end of its block, or a refinement of bits never sent, is Damaged.
JpegOutcome decodeJpeg(std::string_view file, JpegRows &rows);

} // namespace forms

#endif
