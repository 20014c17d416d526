/*
 * Answers what is known of a picture format from a constant table, using the enumeration's value
 * as the index.
 */
#include "pictureformat.h"

#include <array>

namespace forms {

namespace {

constexpr std::array<PictureFormatRow, 7> Rows = {{
    {PictureFormat::Jpeg, "JPEG", "image/jpeg", 8, false},
    {PictureFormat::Png, "PNG", "image/png", 1, true},
    {PictureFormat::Gif, "GIF", "image/gif", 1, true},
    {PictureFormat::Bmp, "BMP", "image/bmp", 1, false},
    {PictureFormat::Ico, "ICO", "image/x-icon", 1, true},
    {PictureFormat::WebP, "WebP", "image/webp", 1, true},
    {PictureFormat::Tiff, "TIFF", "image/tiff", 1, true},
}};

constexpr bool rowsInOrder()
{
    // Row i must hold the format of value i: Png is 1, so it stands second. Swapping two rows
    // stops the build instead of giving wrong answers.
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        if (Rows[i].format != PictureFormat(i))
            return false;
    }
    return true;
}
static_assert(rowsInOrder(), "one row a format, in the order of the enumeration");

} // namespace

const PictureFormatRow &formatRow(PictureFormat format)
{
    return Rows[std::size_t(format)];
}

} // namespace forms
