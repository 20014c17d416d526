#include "icondecoder.h"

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

bool has(std::string_view bytes, std::size_t at, std::size_t count)
{
    return at <= bytes.size() && count <= bytes.size() - at;
}

std::uint32_t byteAt(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

std::uint32_t read16(std::string_view bytes, std::size_t at)
{
    return byteAt(bytes, at) | byteAt(bytes, at + 1) << 8;
}

std::uint32_t read32(std::string_view bytes, std::size_t at)
{
    return read16(bytes, at) | read16(bytes, at + 2) << 16;
}

std::uint32_t premultiplied(std::uint32_t rgb, std::uint32_t alpha)
{
    const auto scaled = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
    return alpha << 24 | scaled(rgb >> 16 & 0xFF) << 16 | scaled(rgb >> 8 & 0xFF) << 8 | scaled(rgb & 0xFF);
}

} // namespace

IconOutcome decodeIconImage(std::string_view file, int image, std::vector<std::uint32_t> &pixels, Size &size)
{
    if (image < 0 || !has(file, 0, Directory) || std::size_t(image) >= read16(file, 4)
        || !has(file, Directory, (std::size_t(image) + 1) * Entry))
        return IconOutcome::Unsupported;
    const std::size_t entry = Directory + std::size_t(image) * Entry;
    const std::uint32_t listedWidth = byteAt(file, entry) == 0 ? MaxSide : byteAt(file, entry);
    const std::uint32_t listedHeight = byteAt(file, entry + 1) == 0 ? MaxSide : byteAt(file, entry + 1);
    const std::uint32_t length = read32(file, entry + 8);
    const std::uint32_t offset = read32(file, entry + 12);
    if (!has(file, offset, length))
        return IconOutcome::Unsupported;
    const std::string_view bitmap = file.substr(offset, length);

    // The bitmap's height counts its colours and its mask.
    if (!has(bitmap, 0, InfoHeader))
        return IconOutcome::Unsupported;
    const std::uint32_t headerSize = read32(bitmap, 0);
    const std::uint32_t width = read32(bitmap, 4);
    const std::uint32_t doubledHeight = read32(bitmap, 8);
    const std::uint32_t depth = read16(bitmap, 14);
    const std::uint32_t colorsUsed = read32(bitmap, 32);
    const bool uncompressed = read32(bitmap, 16) == 0;
    if (headerSize < InfoHeader || headerSize > length || read16(bitmap, 12) != 1 || !uncompressed
        || width != listedWidth || doubledHeight != 2 * listedHeight)
        return IconOutcome::Unsupported;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32)
        return IconOutcome::Unsupported;
    const std::uint32_t height = listedHeight;
    const std::uint32_t paletteSize = depth > 8 ? 0 : colorsUsed != 0 ? colorsUsed : 1u << depth;
    if (paletteSize > 256)
        return IconOutcome::Unsupported;
    const std::size_t colorStride = (std::size_t(width) * depth + 31) / 32 * 4;
    const std::size_t maskStride = (std::size_t(width) + 31) / 32 * 4;
    const std::size_t colorsAt = headerSize + std::size_t(paletteSize) * 4;
    const std::size_t maskAt = colorsAt + colorStride * height;
    if (!has(bitmap, 0, maskAt))
        return IconOutcome::Unsupported;
    const bool hasMask = has(bitmap, maskAt, maskStride * height);

    std::vector<std::uint32_t> decoded(std::size_t(width) * height);
    bool anyAlpha = false;
    for (std::uint32_t y = 0; y < height; ++y) {
        // Bottom row first, as bitmaps are stored.
        const std::size_t row = colorsAt + (height - 1 - y) * colorStride;
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint32_t &pixel = decoded[std::size_t(y) * width + x];
            if (depth <= 8) {
                const std::size_t bit = std::size_t(x) * depth;
                const std::uint32_t index = byteAt(bitmap, row + bit / 8) >> (8 - depth - bit % 8) & ((1u << depth) - 1);
                if (index >= paletteSize)
                    return IconOutcome::Unsupported;
                pixel = read32(bitmap, headerSize + std::size_t(index) * 4) & 0xFFFFFF;
            } else {
                const std::size_t at = row + std::size_t(x) * (depth / 8);
                pixel = byteAt(bitmap, at) | byteAt(bitmap, at + 1) << 8 | byteAt(bitmap, at + 2) << 16;
                if (depth == 32) {
                    pixel |= byteAt(bitmap, at + 3) << 24;
                    anyAlpha = anyAlpha || byteAt(bitmap, at + 3) != 0;
                }
            }
        }
    }
    // A 32-bit image whose alpha is nought throughout was drawn for the mask
    // alone, as every image of fewer bits is.
    if (!anyAlpha && !hasMask)
        return IconOutcome::Unsupported;
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::size_t row = maskAt + (height - 1 - y) * maskStride;
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint32_t &pixel = decoded[std::size_t(y) * width + x];
            const bool masked = !anyAlpha && (byteAt(bitmap, row + x / 8) >> (7 - x % 8) & 1);
            const std::uint32_t alpha = anyAlpha ? pixel >> 24 : masked ? 0 : 255;
            pixel = premultiplied(pixel & 0xFFFFFF, alpha);
        }
    }
    pixels = std::move(decoded);
    size = {int(width), int(height)};
    return IconOutcome::Decoded;
}

} // namespace forms
