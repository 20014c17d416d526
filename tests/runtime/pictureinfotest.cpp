/*
 * Builds picture files byte by byte in memory and checks what forms::inspectPicture makes of them.
 * The builders share bytes(), which turns a list of numbers into a string, and each format's
 * builder adds its own headers, lengths and checksums so that a case can spoil one detail and
 * leave the rest consistent. Each InspectCase pairs a function that makes a file with the text
 * expected for it, and the parameterized test folds success and refusal into one such text. A
 * separate test passes the frame index found by inspectPicture to forms::iconWithImage and
 * inspects the resulting icon again.
 */
#include "fakeplatform.h"

#include "forms/core/pictureinfo.h"
#include "forms/runtimeerror.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

// Each number becomes one char, so callers split wider fields themselves: a height of 3000 goes in
// as 3000 >> 8 = 0x0B and 3000 & 0xFF = 0xB8. Zeros are kept, which a plain string literal would
// end at.
std::string bytes(std::initializer_list<int> values)
{
    std::string result;
    for (int value : values)
        result += char(value);
    return result;
}

// A JPEG of the given size: its start, an optional segment before its frame,
// the frame header, a scan with a byte of data for every eight blocks of 8 by
// 8 pixels (what the plainest picture takes at the least) or the given
// number of bytes, and its end.
std::string jpegBytes(int width, int height, const std::string &before = {}, bool ended = true,
                      std::optional<std::size_t> data = {})
{
    std::string file = bytes({0xFF, 0xD8}) + before;
    // The segment length of 11 counts its own two bytes but not the marker. Height comes before
    // width, both high byte first, and a single component keeps the header at its shortest.
    file += bytes({0xFF, 0xC0, 0, 11, 8, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 1, 1, 0x11, 0});
    // The scan header names the one component and covers coefficients 0 to 63, so this single scan
    // stands for the whole picture.
    file += bytes({0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 63, 0});
    // Sides round up to whole blocks: 4000 x 3000 gives 500 * 375 = 187500 blocks, and so 187500 /
    // 8 + 1 = 23438 bytes of data. The added one keeps the scan from being empty for tiny
    // pictures.
    const std::size_t blocks = std::size_t((width + 7) / 8) * std::size_t((height + 7) / 8);
    // The filler 0x55 can't be taken for the 0xFF that starts a marker, so the scan runs on until
    // the end marker, or to the end of the file when there is none.
    file += std::string(data.value_or(blocks / 8 + 1), '\x55');
    if (ended)
        file += bytes({0xFF, 0xD9});
    return file;
}

// An APP1 segment holding a whole thumbnail, scan and end marker included.
std::string thumbnailSegment()
{
    // The thumbnail has its own end marker, so a reader that searched for FF D9 instead of
    // skipping the segment by its length would take the outer file as complete.
    const std::string thumbnail = jpegBytes(16, 12);
    // The length field counts its own two bytes: the thumbnail of 28 bytes gives 30.
    const int length = int(thumbnail.size()) + 2;
    return bytes({0xFF, 0xE1, length >> 8, length & 0xFF}) + thumbnail;
}

// Takes pairs of side and colour depth, one for each square image. The data size goes into a
// single byte of the entry, so it must stay below 256.
std::string iconBytes(std::initializer_list<std::pair<int, int>> entries, int dataSize = 40)
{
    std::string file = bytes({0, 0, 1, 0, int(entries.size()), 0});
    // Image data starts after the 6-byte header and all the 16-byte entries: with three images, at
    // 6 + 48 = 54.
    int offset = 6 + 16 * int(entries.size());
    for (const auto &[side, depth] : entries) {
        // The masks let a side of 256 be written as 0, which is how the icon format stores it. The
        // offset is written low byte first in two bytes, so the file must stay under 64 KB.
        file += bytes({side & 0xFF, side & 0xFF, 0, 0, 1, 0, depth, 0, dataSize, 0, 0, 0, offset & 0xFF, offset >> 8,
                       0, 0});
        offset += dataSize;
    }
    return file + std::string(std::size_t(dataSize) * entries.size(), '\0');
}

// A WebP whose first chunk is of the given kind and holds the given bytes.
std::string webpBytes(const std::string &chunk, const std::string &data)
{
    const auto littleEndian32 = [](std::size_t value) {
        return bytes({int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF), int(value >> 24)});
    };
    // The outer RIFF size counts everything after itself, starting with "WEBP", while the chunk's
    // size counts its data alone. Ten bytes of data make a body of 4 + 4 + 4 + 10 = 22 bytes.
    const std::string body = "WEBP" + chunk + littleEndian32(data.size()) + data;
    return "RIFF" + littleEndian32(body.size()) + body;
}

// A TIFF of 640 x 480 whose width is a short and whose length is a long.
std::string tiffBytes(bool littleEndian)
{
    // Fields are written high byte first and reversed for a little-endian file, so each call must
    // hold exactly one field; two fields in one call would also swap places.
    const auto order = [littleEndian](std::initializer_list<int> bigEndian) {
        std::string field = bytes(bigEndian);
        return littleEndian ? std::string(field.rbegin(), field.rend()) : field;
    };
    // After the byte order mark come the number 42, the offset 8 of the directory, which follows
    // directly, and its count of two entries.
    std::string file = (littleEndian ? "II" : "MM") + order({0, 42}) + order({0, 0, 0, 8}) + order({0, 2});
    file += order({1, 0}) + order({0, 3}) + order({0, 0, 0, 1});
    // A short fills the first two bytes of the four-byte value field in either byte order, so
    // order() can't be used here: reversing all four bytes would move 640 (0x0280) into the unused
    // half.
    file += littleEndian ? bytes({0x80, 0x02, 0, 0}) : bytes({0x02, 0x80, 0, 0});
    // The length is a long and fills the whole value field, so it can be reversed as one: 0x01E0
    // is 480.
    file += order({1, 1}) + order({0, 4}) + order({0, 0, 0, 1}) + order({0, 0, 0x01, 0xE0});
    // A next-directory offset of zero ends the list of images.
    return file + order({0, 0, 0, 0});
}

std::string bmpBytes(int width, int height)
{
    // The 14-byte file header is followed by the info header's own size, 40, with width and height
    // right after it.
    std::string file = "BM" + std::string(12, '\0') + bytes({40, 0, 0, 0});
    // Converting to unsigned makes the shifts well defined for a negative height, which marks rows
    // stored top down: -5 is written as FB FF FF FF.
    for (int value : {width, height}) {
        for (int shift = 0; shift < 32; shift += 8)
            file += char((unsigned(value) >> shift) & 0xFF);
    }
    return file + std::string(40, '\0');
}

// The fixtures' checksums are those every PNG encoder writes: the end chunk
// of every PNG file reads the same.
// A PNG of RGBA pixels, 8 bits a channel, with the given image data.
std::string pngWithData(int width, int height, const std::string &imageData, bool interlaced = false,
                        int depth = 8)
{
    // Width and height are four-byte fields whose upper two bytes stay zero here, so sides go up
    // to 65535. Colour type 6 is RGBA, which at depth 8 makes a row one filter byte plus four
    // bytes a pixel.
    std::string header = bytes({0, 0, width >> 8, width & 0xFF, 0, 0, height >> 8, height & 0xFF, depth, 6, 0, 0,
                                interlaced ? 1 : 0});
    return std::string("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", imageData)
        + pngChunk("IEND", {});
}

// A zlib stream of one stored block, its checksum as an encoder makes it.
std::string storedStream(const std::string &data)
{
    // The first two bytes are the zlib header and the third marks a final, stored block. Its
    // length follows low byte first, then the same length with its bits inverted: 18 bytes give 12
    // 00 ED FF. A stored block holds at most 65535 bytes.
    std::string stream = bytes({0x78, 0x01, 0x01, int(data.size() & 0xFF), int(data.size() >> 8),
                                int(~data.size() & 0xFF), int((~data.size() >> 8) & 0xFF)});
    stream += data;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : data) {
        // The cast matters where char is signed, as bytes from 0x80 up would otherwise count as
        // negative. For 18 zero bytes a stays 1 and b reaches 18, so the checksum is 0x00120001.
        a = (a + static_cast<unsigned char>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    const std::uint32_t adler = b << 16 | a;
    // Unlike the block's length, the checksum is stored high byte first.
    return stream + bytes({int(adler >> 24), int((adler >> 16) & 0xFF), int((adler >> 8) & 0xFF), int(adler & 0xFF)});
}

// A progressive JPEG's first scan and, between it and the next, a table
// segment whose bytes happen to hold the end-of-image marker.
std::string progressiveJpegBytes(bool ended)
{
    std::string file = bytes({0xFF, 0xD8, 0xFF, 0xC2, 0, 11, 8, 0, 16, 0, 16, 1, 1, 0x11, 0});
    file += bytes({0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 0, 0}) + std::string(4, '\x55');
    // The segment's length of 6 covers the FF D9 inside it, so a reader has to step over the table
    // by that length to reach the second scan.
    file += bytes({0xFF, 0xC4, 0, 6, 0x10, 0xFF, 0xD9, 0});
    file += bytes({0xFF, 0xDA, 0, 8, 1, 1, 0, 1, 63, 0}) + std::string(4, '\x55');
    return ended ? file + bytes({0xFF, 0xD9}) : file;
}

TEST(PngFixture, EndChunkAsInEveryPngFile)
{
    // With no data the length is zero, and the checksum covers just the four letters of the type,
    // which is why it is a constant.
    EXPECT_EQ(pngChunk("IEND", {}), bytes({0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}));
}

struct InspectCase
{
    // Becomes part of the test's name, so it must be unique among the cases and hold only letters,
    // digits and underscores.
    const char *tag;
    // A function rather than a string, so a case's file, some of them large, is built when its
    // test runs and not when the cases are listed.
    std::function<std::string()> file;
    std::string outcome; // "W x H", with the shown frame of several, or the report's message
};

class InspectTest : public testing::TestWithParam<InspectCase>
{
};

TEST_P(InspectTest, TellsTheSizeOrRefusesTheFile)
{
    std::string outcome;
    try {
        // Every case goes in under the name style.jpg whatever its format, so a PNG or icon that
        // is recognised shows that the bytes decide and not the extension. The refusal messages
        // end in this same name.
        const forms::PictureInfo info = forms::inspectPicture("style.jpg", GetParam().file());
        const forms::PictureFrame &shown = info.frames[std::size_t(info.shown)];
        outcome = std::to_string(shown.width) + " x " + std::to_string(shown.height);
    } catch (const forms::RuntimeError &error) {
        EXPECT_EQ(error.code(), forms::ErrorCode::InvalidPicture);
        outcome = error.message();
    }
    EXPECT_EQ(outcome, GetParam().outcome);
}

// A decoder that picks its own image of an icon file is given a file of the
// one image shown: the same header, entry and data, and nothing else.
TEST(IconWithImage, HoldsOnlyTheShownImage)
{
    constexpr int DataSize = 40;
    std::string file = iconBytes({{16, 32}, {32, 32}, {48, 32}}, DataSize);
    // Counting back from the end finds the first image's data: 174 - 120 = 54.
    const std::size_t data = file.size() - 3 * DataSize;
    // Each image gets its own letter, a, b or c, so the data that ends up in the new icon tells
    // which image it came from.
    for (std::size_t image = 0; image < 3; ++image)
        file.replace(data + image * DataSize, DataSize, DataSize, char('a' + image));
    const forms::PictureInfo info = forms::inspectPicture("plus.ico", file);
    // The image of side 32 is neither first nor last, so a wrong index or offset would show. The
    // rest of the test relies on it, hence the assertion that stops.
    ASSERT_EQ(info.shown, 1);

    const std::string icon = forms::iconWithImage(file, info.shown);
    const forms::PictureInfo single = forms::inspectPicture("plus.ico", icon);
    ASSERT_EQ(single.frames.size(), 1u);
    EXPECT_EQ(single.frames[0].width, 32);
    EXPECT_EQ(single.frames[0].depth, 32);
    EXPECT_EQ(icon.size(), 6u + 16u + DataSize);
    // The data must directly follow the single entry, at 22, although it lay at 94 in the source
    // file; the letter b belongs to index 1.
    EXPECT_EQ(icon.substr(6 + 16), std::string(DataSize, 'b'));
}

const std::string CutShort = "Invalid picture (file cut short): style.jpg";
const std::string Damaged = "Invalid picture (damaged data): style.jpg";

// PNG rows are a filter byte plus four bytes a pixel, so 2 x 2 needs 2 * 9 = 18 bytes and 20 x 30
// needs 30 * 81. Interlaced, 2 x 2 takes three passes of 5, 5 and 9 bytes, 19 in all, so 18 fall
// short. Offset 33 is the end of the header chunk: 8 bytes of signature and 25 of chunk. Lossy
// WebP stores 400 as it is (0x0190), while the lossless and extended kinds store one less
// (0x018F).
INSTANTIATE_TEST_SUITE_P(
    PictureInfo, InspectTest,
    testing::Values(
        InspectCase{"png", [] { return pngBytes(167, 124); }, "167 x 124"},
        InspectCase{"png_without_end_chunk", [] { return pngBytes(2, 2).substr(0, 33); }, CutShort},
        InspectCase{"png_chunk_longer_than_the_file",
                    [] { return pngBytes(2, 2).insert(33, bytes({0x40, 0, 0, 0}) + "tEXt"); }, CutShort},
        InspectCase{"png_critical_chunk_failing_its_checksum",
                    [] {
                        std::string file = pngBytes(167, 124);
                        // The height starts at 20, after the signature (8), the chunk's length and
                        // type (8) and the width (4). The changed byte makes it enormous, yet
                        // damage is expected and not a size over the budget, so the checksum has
                        // to be judged first.
                        file[20] = '\x01'; // the height, under the header's checksum
                        return file;
                    },
                    Damaged},
        InspectCase{"png_ancillary_chunk_failing_its_checksum",
                    [] {
                        std::string text = pngChunk("tEXt", "Title\0jacket");
                        // Spoils the last byte of the chunk's checksum and leaves its length
                        // intact, so a reader can still step over it.
                        text.back() ^= 0x55;
                        return pngBytes(167, 124).insert(33, text);
                    },
                    "167 x 124"},
        InspectCase{"png_not_starting_with_its_header",
                    [] { return pngBytes(2, 2).replace(12, 4, "IDAT"); }, Damaged},
        InspectCase{"png_stored_image_data", [] { return pngWithData(2, 2, storedStream(std::string(18, '\0'))); },
                    "2 x 2"},
        InspectCase{"png_interlaced", [] { return pngWithData(2, 2, storedStream(std::string(19, '\0')), true); },
                    "2 x 2"},
        InspectCase{"png_interlaced_short_of_its_last_pass",
                    [] { return pngWithData(2, 2, storedStream(std::string(18, '\0')), true); }, Damaged},
        InspectCase{"png_image_data_failing_its_checksum",
                    [] {
                        std::string stream = storedStream(std::string(18, '\0'));
                        // The last byte belongs to the zlib checksum. The chunk around it is made
                        // afterwards with a matching checksum of its own, so the fault shows only
                        // when the image data is unpacked.
                        stream.back() ^= 1;
                        return pngWithData(2, 2, stream);
                    },
                    Damaged},
        InspectCase{"png_image_data_short_of_a_row", [] { return pngWithData(20, 30, zeroImageData(29 * 81)); },
                    Damaged},
        InspectCase{"png_image_data_ending_inside_its_block",
                    [] { return pngWithData(20, 30, zeroImageData(30 * 81).substr(0, 8)); }, Damaged},
        InspectCase{"png_image_data_with_more_than_its_rows",
                    [] { return pngWithData(20, 30, zeroImageData(31 * 81)); }, "20 x 30"},
        InspectCase{"png_row_of_a_filter_that_does_not_exist",
                    [] {
                        std::string rows(18, '\0');
                        // Index 9 is the filter byte of the second row, as each row takes 9 bytes.
                        // PNG defines filters 0 to 4, and the stream's checksum is computed over
                        // the changed rows, so it still matches.
                        rows[9] = 5;
                        return pngWithData(2, 2, storedStream(rows));
                    },
                    Damaged},
        InspectCase{"png_depth_that_does_not_exist",
                    [] { return pngWithData(2, 2, storedStream(std::string(18, '\0')), false, 3); }, Damaged},
        InspectCase{"png_without_image_data",
                    [] {
                        // The explicit length of 13 is needed because the header begins with a
                        // zero byte, at which a plain literal would end.
                        std::string header(std::string("\x00\x00\x00\x02\x00\x00\x00\x02\x08\x06\x00\x00\x00", 13));
                        return std::string("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) + pngChunk("IEND", {});
                    },
                    Damaged},
        InspectCase{"jpeg", [] { return jpegBytes(4000, 3000); }, "4000 x 3000"},
        InspectCase{"jpeg_progressive", [] { return progressiveJpegBytes(true); }, "16 x 16"},
        InspectCase{"jpeg_progressive_cut_short_in_a_later_scan", [] { return progressiveJpegBytes(false); },
                    CutShort},
        InspectCase{"jpeg_with_restart_markers_and_fill_bytes",
                    [] {
                        std::string file = jpegBytes(16, 16, {}, false, 4);
                        // FF 00 is a data byte of 0xFF and FF D0 a restart marker, and neither
                        // ends the scan. The extra FF before FF D9 is a fill byte that a reader
                        // has to pass over to find the end.
                        return file + bytes({0xFF, 0x00, 0xFF, 0xD0, 0x55, 0xFF, 0xFF, 0xD9});
                    },
                    "16 x 16"},
        InspectCase{"jpeg_with_stray_bytes_before_a_marker",
                    [] { return jpegBytes(400, 400, bytes({0xFF, 0xE0, 0, 4, 0, 0}) + "\x01\x02\x03"); }, "400 x 400"},
        InspectCase{"jpeg_without_its_end", [] { return jpegBytes(40, 30, {}, false); }, CutShort},
        InspectCase{"jpeg_header_alone", [] { return bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 16}); }, CutShort},
        InspectCase{"jpeg_cut_short_after_a_whole_thumbnail",
                    [] { return jpegBytes(640, 480, thumbnailSegment(), false); }, CutShort},
        InspectCase{"jpeg_with_a_thumbnail", [] { return jpegBytes(640, 480, thumbnailSegment()); }, "640 x 480"},
        InspectCase{"jpeg_photograph_of_108_megapixels", [] { return jpegBytes(12000, 9000); }, "12000 x 9000"},
        InspectCase{"jpeg_claiming_more_than_its_data_holds",
                    [] { return jpegBytes(4000, 3000, {}, true, 1000); }, CutShort},
        InspectCase{"jpeg_claiming_enormous_dimensions_without_data",
                    [] { return jpegBytes(60000, 60000, {}, true, 100); }, CutShort},
        InspectCase{"png_over_the_budget", [] { return pngBytes(9000, 9000); },
                    "Invalid picture (dimensions too large, 9000 x 9000): style.jpg"},
        InspectCase{"jpeg_of_no_pixels", [] { return jpegBytes(0, 10); }, Damaged},
        InspectCase{"gif", [] { return "GIF89a" + bytes({10, 0, 20, 0, 0, 0, 0}); }, "10 x 20"},
        InspectCase{"bmp_stored_top_down", [] { return bmpBytes(4, -5); }, "4 x 5"},
        InspectCase{"icon_shows_the_image_nearest_the_icon_size",
                    [] { return iconBytes({{16, 32}, {48, 32}, {32, 8}, {32, 32}}); }, "32 x 32"},
        InspectCase{"icon_image_beyond_the_file",
                    [] { return iconBytes({{32, 32}}).substr(0, 30); }, CutShort},
        InspectCase{"webp_lossy", [] { return webpBytes("VP8 ", bytes({0, 0, 0, 0x9D, 0x01, 0x2A, 0x90, 0x01, 0x2C, 0x01})); },
                    "400 x 300"},
        InspectCase{"webp_lossless",
                    [] { return webpBytes("VP8L", bytes({0x2F, 0x8F, 0xC1, 0x4A, 0x00})); }, "400 x 300"},
        InspectCase{"webp_extended",
                    [] { return webpBytes("VP8X", bytes({0, 0, 0, 0, 0x8F, 0x01, 0x00, 0x2B, 0x01, 0x00})); },
                    "400 x 300"},
        InspectCase{"webp_cut_short",
                    [] { return webpBytes("VP8L", bytes({0x2F, 0x8F, 0xC1, 0x4A, 0x00})).substr(0, 24); }, CutShort},
        InspectCase{"tiff_little_endian", [] { return tiffBytes(true); }, "640 x 480"},
        InspectCase{"tiff_big_endian", [] { return tiffBytes(false); }, "640 x 480"},
        InspectCase{"sgi", [] { return bytes({0x01, 0xDA, 0x00, 0x01}) + std::string(508, '\0'); },
                    "Invalid picture (unsupported picture format: SGI): style.jpg"},
        InspectCase{"avif", [] { return bytes({0, 0, 0, 0x1C}) + "ftypavif" + std::string(20, '\0'); },
                    "Invalid picture (unsupported picture format: AVIF): style.jpg"},
        InspectCase{"ppm", [] { return std::string("P6\n4 4\n255\n") + std::string(48, '\x7F'); },
                    "Invalid picture (unsupported picture format: PPM): style.jpg"},
        InspectCase{"pbm_plain", [] { return std::string("P1 2 2\n0 1\n1 0\n"); },
                    "Invalid picture (unsupported picture format: PBM): style.jpg"},
        InspectCase{"xpm", [] { return std::string("/* XPM */\nstatic char *x[] = {\"1 1 1 1\", \". c #000\", \".\"};\n"); },
                    "Invalid picture (unsupported picture format: XPM): style.jpg"},
        InspectCase{"xbm", [] { return std::string("#define dot_width 1\n#define dot_height 1\nstatic char dot_bits[] = {0x01};\n"); },
                    "Invalid picture (unsupported picture format: XBM): style.jpg"},
        InspectCase{"dds", [] { return "DDS " + bytes({124, 0, 0, 0}) + std::string(120, '\0'); },
                    "Invalid picture (unsupported picture format: DDS): style.jpg"},
        InspectCase{"sun_raster", [] { return bytes({0x59, 0xA6, 0x6A, 0x95}) + std::string(28, '\0'); },
                    "Invalid picture (unsupported picture format: Sun raster): style.jpg"},
        InspectCase{"c_source_is_no_bitmap", [] { return std::string("#define LIMIT 10\nint x;\n"); },
                    "Invalid picture (not a picture): style.jpg"},
        InspectCase{"words_after_a_p", [] { return std::string("P1ease read me"); },
                    "Invalid picture (not a picture): style.jpg"},
        InspectCase{"text", [] { return std::string("just some words"); },
                    "Invalid picture (not a picture): style.jpg"}),
    [](const testing::TestParamInfo<InspectCase> &info) { return std::string(info.param.tag); });

} // namespace
