#ifndef FORMS_JPEGEIGHTH_H
#define FORMS_JPEGEIGHTH_H

#include "geometry.h"
#include "jpegdecode.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace forms {

using EighthOutcome = JpegOutcome;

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
EighthOutcome decodeJpegEighth(std::string_view file, std::vector<std::uint32_t> &pixels, Size &size);

} // namespace forms

#endif
