/*
 * Decodes one bitmap image of an icon file into premultiplied pixels, top row first. It finds the
 * image through the directory, checks header and sizes against the bytes at hand, then makes two
 * passes: the first reads colours, the second applies alpha or mask. Whatever fails a check is
 * answered with Unsupported, and the caller's pixels and size are written only on success.
 */
#include "icondecoder.h"
#include "bytereader.h"

#include <cstddef>
#include <utility>

namespace forms {

namespace {

// An icon file: a directory of this many bytes, then one entry an image; an
// image's bitmap begins with an information header of at least this size.
constexpr std::size_t Directory = 6;
constexpr std::size_t Entry = 16;
constexpr std::size_t InfoHeader = 40;
// Icons are at most 256 pixels a side.
constexpr std::uint32_t MaxSide = 256;

// Adding 127 before dividing rounds to the nearest value: channel 200 at alpha 128 gives (25600 +
// 127) / 255 = 100.
std::uint32_t premultiplied(std::uint32_t rgb, std::uint32_t alpha)
{
    const auto scaled = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
    return alpha << 24 | scaled(rgb >> 16 & 0xFF) << 16 | scaled(rgb >> 8 & 0xFF) << 8 | scaled(rgb & 0xFF);
}

} // namespace

IconOutcome decodeIconImage(std::string_view bytes, int image, std::vector<std::uint32_t> &pixels, Size &size)
{
    const ByteReader file(bytes);
    // The directory must be known to be there before its image count at offset 4 is read, and the
    // entries up to the wanted one before that entry is.
    if (image < 0 || !file.has(0, Directory) || std::size_t(image) >= file.littleEndian16(4)
        || !file.has(Directory, (std::size_t(image) + 1) * Entry))
        return IconOutcome::Unsupported;
    const std::size_t entry = Directory + std::size_t(image) * Entry;
    // One byte cannot hold 256, so a side of 256 is listed as 0.
    const std::uint32_t listedWidth = file.byte(entry) == 0 ? MaxSide : file.byte(entry);
    const std::uint32_t listedHeight = file.byte(entry + 1) == 0 ? MaxSide : file.byte(entry + 1);
    const std::uint32_t length = file.littleEndian32(entry + 8);
    const std::uint32_t offset = file.littleEndian32(entry + 12);
    // Checked before substr(), which throws for an offset beyond the end.
    if (!file.has(offset, length))
        return IconOutcome::Unsupported;
    const ByteReader bitmap(bytes.substr(offset, length));

    // The bitmap's height counts its colours and its mask.
    if (!bitmap.has(0, InfoHeader))
        return IconOutcome::Unsupported;
    const std::uint32_t headerSize = bitmap.littleEndian32(0);
    const std::uint32_t width = bitmap.littleEndian32(4);
    const std::uint32_t doubledHeight = bitmap.littleEndian32(8);
    const std::uint32_t depth = bitmap.littleEndian16(14);
    const std::uint32_t colorsUsed = bitmap.littleEndian32(32);
    const bool uncompressed = bitmap.littleEndian32(16) == 0;
    // An image listed as 32 high must say 64 here. A negative height, which marks rows stored top
    // down, reads as a huge unsigned number and is refused too.
    if (headerSize < InfoHeader || headerSize > length || bitmap.littleEndian16(12) != 1 || !uncompressed
        || width != listedWidth || doubledHeight != 2 * listedHeight)
        return IconOutcome::Unsupported;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32)
        return IconOutcome::Unsupported;
    const std::uint32_t height = listedHeight;
    // A count of 0 stands for the full palette of the depth, such as 16 colours at 4 bits. A
    // smaller palette is allowed, so each index is checked when it is used.
    const std::uint32_t paletteSize = depth > 8 ? 0 : colorsUsed != 0 ? colorsUsed : 1u << depth;
    if (paletteSize > 256)
        return IconOutcome::Unsupported;
    // Rows are padded to whole groups of 4 bytes: 17 pixels of 24 bits are 408 bits, which take 13
    // groups, or 52 bytes.
    const std::size_t colorStride = (std::size_t(width) * depth + 31) / 32 * 4;
    const std::size_t maskStride = (std::size_t(width) + 31) / 32 * 4;
    const std::size_t colorsAt = headerSize + std::size_t(paletteSize) * 4;
    const std::size_t maskAt = colorsAt + colorStride * height;
    if (!bitmap.has(0, maskAt))
        return IconOutcome::Unsupported;
    // A missing mask is no failure yet, since an image with alpha does without it.
    const bool hasMask = bitmap.has(maskAt, maskStride * height);

    std::vector<std::uint32_t> decoded(std::size_t(width) * height);
    bool anyAlpha = false;
    for (std::uint32_t y = 0; y < height; ++y) {
        // Bottom row first, as bitmaps are stored.
        const std::size_t row = colorsAt + (height - 1 - y) * colorStride;
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint32_t &pixel = decoded[std::size_t(y) * width + x];
            if (depth <= 8) {
                const std::size_t bit = std::size_t(x) * depth;
                // The leftmost pixel lies in the highest bits of a byte. At 4 bits, pixel 2 starts
                // at bit 8 and is shifted down by 4, while pixel 3 starts at bit 12 and needs no
                // shift.
                const std::uint32_t index = bitmap.byte(row + bit / 8) >> (8 - depth - bit % 8) & ((1u << depth) - 1);
                if (index >= paletteSize)
                    return IconOutcome::Unsupported;
                pixel = bitmap.littleEndian32(headerSize + std::size_t(index) * 4) & 0xFFFFFF;
            } else {
                const std::size_t at = row + std::size_t(x) * (depth / 8);
                // Colours are stored blue, green, red, so reading them lowest byte first gives
                // 0xRRGGBB.
                pixel = bitmap.byte(at) | bitmap.byte(at + 1) << 8 | bitmap.byte(at + 2) << 16;
                if (depth == 32) {
                    pixel |= bitmap.byte(at + 3) << 24;
                    anyAlpha = anyAlpha || bitmap.byte(at + 3) != 0;
                }
            }
        }
    }
    // A 32-bit image whose alpha is nought throughout was drawn for the mask
    // alone, as every image of fewer bits is.
    if (!anyAlpha && !hasMask)
        return IconOutcome::Unsupported;
    // This needs a pass of its own: whether alpha or mask applies is known only once every pixel
    // has been read.
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::size_t row = maskAt + (height - 1 - y) * maskStride;
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint32_t &pixel = decoded[std::size_t(y) * width + x];
            // With alpha present the mask is not read, as it may be absent. For x = 10 the bit is
            // in byte 1, shifted down by 5.
            const bool masked = !anyAlpha && (bitmap.byte(row + x / 8) >> (7 - x % 8) & 1);
            const std::uint32_t alpha = anyAlpha ? pixel >> 24 : masked ? 0 : 255;
            pixel = premultiplied(pixel & 0xFFFFFF, alpha);
        }
    }
    pixels = std::move(decoded);
    size = {int(width), int(height)};
    return IconOutcome::Decoded;
}

} // namespace forms
