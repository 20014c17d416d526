#ifndef FORMS_JPEGDECODE_H
#define FORMS_JPEGDECODE_H

#include "geometry.h"

#include <cstdint>
#include <string_view>
#include <vector>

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

// The picture of a JPEG file at an eighth of each side, each side rounded up
// as the JPEG library rounds it, for a platform whose decoder cannot scale.
// Each 8 x 8 block then becomes one pixel, the block's mean, which is its DC
// coefficient: only those are kept, so the decode takes little more memory
// than its pixels, and a progressive file's AC scans are not even read. A
// component sampled at less than the full size one way gives its block's
// value to every pixel the block covers; one sampled at a half or less both
// ways, of whose blocks the JPEG library keeps more than the mean, is
// interpolated between the means of neighbouring blocks, which follows the
// library's levels closely where colours change smoothly, less so at sharp
// edges of colour.
//
// Decodes Huffman-coded 8-bit JPEGs, sequential and progressive, grey, YCbCr,
// RGB, CMYK and YCCK; pixels top down, opaque, each 0xFFRRGGBB. Arithmetic
// coding, 12-bit samples, lossless and hierarchical files, and a scan whose
// Huffman table is left to the decoder's defaults are Unsupported. The work
// and memory are bound by the file's size and the picture memory budget.
JpegOutcome decodeJpegEighth(std::string_view file, std::vector<std::uint32_t> &pixels, Size &size);

} // namespace forms

#endif
