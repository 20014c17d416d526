#ifndef FORMS_INFLATE_H
#define FORMS_INFLATE_H

#include <cstddef>
#include <functional>
#include <string_view>

namespace forms {

// How reading a zlib stream (a PNG's image data) ended.
enum class InflateEnd {
    Whole,    // its last block and checksum read, the checksum right
    CutShort, // the data ran out before its last block ended
    Damaged,  // a header, a code or a distance no encoder writes, or a wrong checksum
    Refused,  // the sink refused what it was given
};

// Reads a zlib stream through to its end without keeping what it holds: the
// core's one judge of a PNG's image data, so that every platform refuses the
// same damaged files whatever its decoder lets pass. The sink is given the
// inflated bytes in order, a piece at a time; returning false stops reading.
InflateEnd inflate(std::string_view stream, const std::function<bool(const unsigned char *, std::size_t)> &sink);

} // namespace forms

#endif
