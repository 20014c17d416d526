/*
 * Builds icon files in memory, byte by byte, and checks what the core's icon decoder makes of
 * them. bitmapOf turns an Image into the bitmap an icon stores, iconFile puts a directory in front
 * of one or more bitmaps, and the decoded pixels are compared with premultiplied values worked out
 * by hand. A second table holds files that the decoder must decline without leaving pixels behind.
 * The builders check nothing, so an Image must bring a colour and a mask flag for each of its
 * width x height pixels.
 */
#include "forms/core/icondecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using forms::IconOutcome;

void put16(std::string &bytes, std::uint32_t value)
{
    // Icons are little-endian: 0x0128 goes out as 28 01. Higher bits are dropped.
    bytes += char(value & 0xFF);
    bytes += char(value >> 8 & 0xFF);
}

void put32(std::string &bytes, std::uint32_t value)
{
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}

// One image of an icon, as its bitmap stores it: colours top down, palette
// indices up to 8 bits a pixel, else 0xAARRGGBB; the mask top down, true where
// the image is transparent.
struct Image
{
    int width;
    int height;
    int depth;
    std::vector<std::uint32_t> palette;
    std::vector<std::uint32_t> colors;
    std::vector<bool> masked;
};

std::string bitmapOf(const Image &image)
{
    std::string bytes;
    put32(bytes, 40);
    put32(bytes, std::uint32_t(image.width));
    // An icon's bitmap counts its colour rows and mask rows together, so a 2 x 2 image states a
    // height of 4.
    put32(bytes, std::uint32_t(image.height * 2));
    put16(bytes, 1);
    put16(bytes, std::uint32_t(image.depth));
    // The compression field, at offset 16 of the bitmap; the Compressed case overwrites its first
    // byte.
    put32(bytes, 0);
    put32(bytes, 0);
    put32(bytes, 0);
    put32(bytes, 0);
    put32(bytes, std::uint32_t(image.palette.size()));
    put32(bytes, 0);
    // Little-endian order stores each entry as blue, green, red and a zero byte.
    for (std::uint32_t color : image.palette)
        put32(bytes, color);
    // Rounds the bits of a row up to whole words, in bytes: 3 pixels of 1 bit take 4, and 2 pixels
    // of 24 bits take 48 bits and so 8.
    const std::size_t colorStride = (std::size_t(image.width) * image.depth + 31) / 32 * 4;
    const std::size_t maskStride = (std::size_t(image.width) + 31) / 32 * 4;
    // Rows bottom up, each padded to whole 32-bit words.
    for (int y = image.height - 1; y >= 0; --y) {
        std::string row(colorStride, '\0');
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t value = image.colors[std::size_t(y * image.width + x)];
            if (image.depth <= 8) {
                const std::size_t bit = std::size_t(x) * image.depth;
                // The leftmost pixel takes the highest bits. With 4 bits a pixel, x = 0 is shifted
                // by 4 and x = 1 by 0, so both share byte 0.
                row[bit / 8] = char(row[bit / 8] | value << (8 - image.depth - bit % 8));
            } else {
                // Lowest byte first, which is blue; at 24 bits the top byte of the value is left
                // out.
                for (int byte = 0; byte < image.depth / 8; ++byte)
                    row[std::size_t(x * image.depth / 8 + byte)] = char(value >> (8 * byte) & 0xFF);
            }
        }
        bytes += row;
    }
    for (int y = image.height - 1; y >= 0; --y) {
        std::string row(maskStride, '\0');
        for (int x = 0; x < image.width; ++x) {
            // The mask has one bit a pixel whatever the colour depth, again from the highest down:
            // x = 2 sets 0x20.
            if (image.masked[std::size_t(y * image.width + x)])
                row[std::size_t(x / 8)] = char(row[std::size_t(x / 8)] | 0x80 >> (x % 8));
        }
        bytes += row;
    }
    return bytes;
}

// An icon file of the given images, each entry listing the size given.
std::string iconFile(const std::vector<std::pair<forms::Size, std::string>> &images)
{
    std::string bytes;
    put16(bytes, 0);
    put16(bytes, 1);
    put16(bytes, std::uint32_t(images.size()));
    // The first bitmap follows the 6-byte header and the 16-byte entries, so with two images it
    // starts at 38.
    std::uint32_t offset = std::uint32_t(6 + 16 * images.size());
    for (const auto &[size, data] : images) {
        // The directory has one byte for each side, and a side of 256 becomes 0, as the format
        // writes it.
        bytes += char(size.width & 0xFF);
        bytes += char(size.height & 0xFF);
        bytes += std::string(2, '\0');
        put16(bytes, 1);
        // Each entry claims 32 bits a pixel, even for a one-bit image, so the decoder has to go by
        // the depth in the bitmap.
        put16(bytes, 32);
        put32(bytes, std::uint32_t(data.size()));
        put32(bytes, offset);
        offset += std::uint32_t(data.size());
    }
    // Must keep the order of the entries, since the offsets were added up in it.
    for (const auto &image : images)
        bytes += image.second;
    return bytes;
}

std::string iconFile(const Image &image)
{
    return iconFile({{{image.width, image.height}, bitmapOf(image)}});
}

struct DecodeCase
{
    const char *name;
    Image image;
    std::vector<std::uint32_t> expected; // premultiplied, top down
};

class IconDecodes : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(IconDecodes, ColoursAndMask)
{
    const DecodeCase &sample = GetParam();
    std::vector<std::uint32_t> pixels;
    forms::Size size;
    ASSERT_EQ(forms::decodeIconImage(iconFile(sample.image), 0, pixels, size), IconOutcome::Decoded);
    EXPECT_EQ(size, (forms::Size{sample.image.width, sample.image.height}));
    EXPECT_EQ(pixels, sample.expected);
}

constexpr std::uint32_t Red = 0xFF0000;
constexpr std::uint32_t Green = 0x00FF00;
constexpr std::uint32_t Blue = 0x0000FF;

// In AlphaOverMask, red 0xFF at alpha 0x80 premultiplies to 0x80, giving 0x80800000 although the
// mask hides the pixel. With no alpha in the whole image the mask decides: a masked pixel becomes
// 0 and any other opaque.
INSTANTIATE_TEST_SUITE_P(
    Depths, IconDecodes,
    testing::Values(
        // Three pixels a row leave most of each row's word as padding.
        DecodeCase{"OneBit", {3, 2, 1, {0x000000, 0xFFFFFF}, {1, 0, 1, 0, 1, 1}, {false, false, true, false, false, false}},
                   {0xFFFFFFFF, 0xFF000000, 0x00000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF}},
        DecodeCase{"FourBit", {5, 1, 4, {Red, Green, Blue}, {2, 1, 0, 1, 2}, {false, true, false, false, false}},
                   {0xFF0000FF, 0, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF}},
        DecodeCase{"EightBit", {2, 2, 8, {Red, Green, Blue}, {0, 1, 2, 0}, {false, false, false, true}},
                   {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0}},
        DecodeCase{"TwentyFourBit", {2, 2, 24, {}, {Red, Green, Blue, 0x808080}, {true, false, false, false}},
                   {0, 0xFF00FF00, 0xFF0000FF, 0xFF808080}},
        // Alpha rules over the mask, and premultiplies the colour.
        DecodeCase{"AlphaOverMask", {2, 1, 32, {}, {0x80FF0000, 0xFF00FF00}, {true, true}},
                   {0x80800000, 0xFF00FF00}},
        DecodeCase{"NoAlphaTakesTheMask", {2, 1, 32, {}, {0x00FF0000, 0x0000FF00}, {true, false}},
                   {0, 0xFF00FF00}}),
    [](const testing::TestParamInfo<DecodeCase> &info) { return std::string(info.param.name); });

TEST(IconDecoder, DecodesTheImageAsked)
{
    // The two images differ in size and colour, so decoding the first by mistake fails each check.
    const Image small{1, 1, 24, {}, {Red}, {false}};
    const Image large{2, 2, 24, {}, {Blue, Blue, Blue, Blue}, {false, false, false, false}};
    const std::string file = iconFile({{{1, 1}, bitmapOf(small)}, {{2, 2}, bitmapOf(large)}});
    std::vector<std::uint32_t> pixels;
    forms::Size size;
    ASSERT_EQ(forms::decodeIconImage(file, 1, pixels, size), IconOutcome::Decoded);
    EXPECT_EQ(size, (forms::Size{2, 2}));
    EXPECT_EQ(pixels, std::vector<std::uint32_t>(4, 0xFF0000FF));
}

// What the platform's decoder is left to read, and to judge.
struct LeftCase
{
    const char *name;
    std::string file;
    int image;
};

class IconLeftToThePlatform : public testing::TestWithParam<LeftCase>
{
};

TEST_P(IconLeftToThePlatform, IsUnsupported)
{
    std::vector<std::uint32_t> pixels;
    forms::Size size;
    EXPECT_EQ(forms::decodeIconImage(GetParam().file, GetParam().image, pixels, size), IconOutcome::Unsupported);
    // Declining must leave no half-filled pixels for the caller to use.
    EXPECT_TRUE(pixels.empty());
}

// As a bitmap this takes 40 bytes of header, two colour rows of 8 and two mask rows of 4, 64 in
// all; the cases below cut and change it by those offsets.
const Image plain{2, 2, 24, {}, {Red, Green, Blue, Red}, {false, false, false, false}};

// The listed size is given apart from the bitmap so that a case can make the two disagree; the
// default fits plain.
std::string withBitmap(std::string bitmap, forms::Size listed = {2, 2})
{
    return iconFile({{listed, std::move(bitmap)}});
}

std::string changed(std::string bytes, std::size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

// ColoursCutShort keeps the header and one of two colour rows. IndexPastThePalette uses index 2
// with two entries. NoAlphaAndNoMask has a zero alpha byte and ends at 44, just before the mask.
// DirectoryCutShort ends 6 bytes into the first 16-byte entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconLeftToThePlatform,
    testing::Values(
        LeftCase{"Png", withBitmap(std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, '\0')), 0},
        LeftCase{"Compressed", withBitmap(changed(bitmapOf(plain), 16, 1)), 0},
        LeftCase{"SizeAtOddsWithTheDirectory", withBitmap(bitmapOf(plain), {3, 2}), 0},
        LeftCase{"ColoursCutShort", withBitmap(bitmapOf(plain).substr(0, 40 + 8)), 0},
        LeftCase{"IndexPastThePalette", iconFile(Image{2, 1, 4, {Red, Green}, {1, 2}, {false, false}}), 0},
        LeftCase{"NoAlphaAndNoMask", withBitmap(bitmapOf(Image{1, 1, 32, {}, {Red}, {false}}).substr(0, 44)), 0},
        LeftCase{"NoSuchImage", iconFile(plain), 1},
        LeftCase{"DirectoryCutShort", iconFile(plain).substr(0, 12), 0}),
    [](const testing::TestParamInfo<LeftCase> &info) { return std::string(info.param.name); });

} // namespace
