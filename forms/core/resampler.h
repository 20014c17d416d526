#ifndef FORMS_RESAMPLER_H
#define FORMS_RESAMPLER_H

#include "geometry.h"

#include <cstdint>
#include <vector>

namespace forms {

// Scales pixels of four 8-bit channels, alpha premultiplied, smoothly: each
// side through a triangle (tent) filter as wide as a source pixel when
// enlarging, which blends neighbours linearly, and as wide as the pixels that
// fall on one when shrinking, which averages them. For a platform whose own
// scaling takes the nearest pixel and so shows hard edges. The channels'
// order is the caller's; rows are packed.
std::vector<std::uint32_t> resample(const std::uint32_t *pixels, Size from, Size to);

} // namespace forms

#endif
