#include "jpegfixtures.h"

#include "forms/core/jpegdecode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using forms::JpegOutcome;

// Levels may differ from the library's by a rounding or two: its colour
// conversion, and where it keeps more than a block's mean of a component
// sampled at half the size both ways, the samples it takes from the lowest
// AC coefficients, which the decoder follows by interpolating the means.
constexpr int Tolerance = 2;

const jpegfixtures::Fixture &fixture(const std::string &name)
{
    for (const jpegfixtures::Fixture &fixture : jpegfixtures::Fixtures) {
        if (name == fixture.name)
            return fixture;
    }
    std::abort();
}

JpegOutcome decode(const std::string &file)
{
    std::vector<std::uint32_t> pixels;
    forms::Size size;
    return forms::decodeJpegEighth(file, pixels, size);
}

// Where the first marker of the given code begins in a file.
std::size_t markerAt(const std::string &file, unsigned char code)
{
    const std::size_t at = file.find(std::string{'\xFF', char(code)});
    EXPECT_NE(at, std::string::npos);
    return at;
}

class JpegEighthFixtures : public testing::TestWithParam<jpegfixtures::Fixture>
{
};

TEST_P(JpegEighthFixtures, MatchTheLibrarysEighth)
{
    const jpegfixtures::Fixture &sample = GetParam();
    std::vector<std::uint32_t> pixels;
    forms::Size size;
    ASSERT_EQ(forms::decodeJpegEighth(sample.file, pixels, size), JpegOutcome::Decoded);
    ASSERT_EQ(size, (forms::Size{sample.width, sample.height}));
    ASSERT_EQ(pixels.size() * 3, sample.rgb.size());
    int worst = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        EXPECT_EQ(pixels[i] >> 24, 0xFFu);
        for (int channel = 0; channel < 3; ++channel) {
            const int level = int((pixels[i] >> (16 - 8 * channel)) & 0xFF);
            const int expected = static_cast<unsigned char>(sample.rgb[i * 3 + std::size_t(channel)]);
            worst = std::max(worst, std::abs(level - expected));
        }
    }
    EXPECT_LE(worst, Tolerance);
}

INSTANTIATE_TEST_SUITE_P(JpegEighth, JpegEighthFixtures, testing::ValuesIn(jpegfixtures::Fixtures),
                         [](const testing::TestParamInfo<jpegfixtures::Fixture> &info) {
                             return std::string(info.param.name);
                         });

// Files changed where they cannot be a picture, or where they need what this
// decoder leaves to the platform's: each made from a whole fixture.
struct ChangedCase
{
    const char *tag;
    const char *fixture;
    std::string (*change)(std::string file);
    JpegOutcome outcome;
};

class JpegEighthChangedFiles : public testing::TestWithParam<ChangedCase>
{
};

TEST_P(JpegEighthChangedFiles, AreRefused)
{
    const ChangedCase &sample = GetParam();
    const std::string file(fixture(sample.fixture).file);
    ASSERT_EQ(decode(file), JpegOutcome::Decoded);
    EXPECT_EQ(decode(sample.change(file)), sample.outcome);
}

// The scan's data begins after the SOS segment.
std::size_t scanData(const std::string &file)
{
    const std::size_t sos = markerAt(file, 0xDA);
    return sos + 2 + std::size_t(static_cast<unsigned char>(file[sos + 2]) << 8 | static_cast<unsigned char>(file[sos + 3]));
}

INSTANTIATE_TEST_SUITE_P(
    JpegEighth, JpegEighthChangedFiles,
    testing::Values(
        // Sixteen one bits: no Huffman table holds the code of all ones.
        ChangedCase{"code_in_no_table", "baseline_420",
                    [](std::string file) { return file.insert(scanData(file), "\xFF\x00\xFF\x00", 4); },
                    JpegOutcome::Damaged},
        // Three codes of one bit in the standard table of the DC coefficients' sizes.
        ChangedCase{"huffman_table_overfull", "grey",
                    [](std::string file) {
                        const std::size_t counts = markerAt(file, 0xC4) + 5;
                        file[counts] = 3;
                        file[counts + 2] = char(file[counts + 2] - 3);
                        return file;
                    },
                    JpegOutcome::Damaged},
        ChangedCase{"cut_inside_the_scan", "baseline_444",
                    [](std::string file) { return file.substr(0, scanData(file) + 40) + "\xFF\xD9"; },
                    JpegOutcome::Damaged},
        ChangedCase{"progressive_cut_inside_its_first_dc_scan", "progressive",
                    [](std::string file) { return file.substr(0, scanData(file) + 4) + "\xFF\xD9"; },
                    JpegOutcome::Damaged},
        ChangedCase{"scan_names_a_missing_component", "baseline_420",
                    [](std::string file) {
                        file[markerAt(file, 0xDA) + 5] = 9;
                        return file;
                    },
                    JpegOutcome::Damaged},
        ChangedCase{"quantisation_table_missing", "grey",
                    [](std::string file) {
                        file[markerAt(file, 0xC0) + 12] = 3;
                        return file;
                    },
                    JpegOutcome::Damaged},
        ChangedCase{"restart_marker_out_of_turn", "restarts",
                    [](std::string file) {
                        const std::size_t rst = file.find("\xFF\xD1", scanData(file));
                        file[rst + 1] = '\xD3';
                        return file;
                    },
                    JpegOutcome::Damaged},
        // A header that claims far more blocks than the data could hold a bit for.
        ChangedCase{"size_beyond_the_data", "grey",
                    [](std::string file) {
                        const std::size_t sof = markerAt(file, 0xC0);
                        file.replace(sof + 5, 4, "\x75\x30\x75\x30", 4);
                        return file;
                    },
                    JpegOutcome::Damaged},
        ChangedCase{"arithmetic_coding", "baseline_420",
                    [](std::string file) {
                        file[markerAt(file, 0xC0) + 1] = '\xC9';
                        return file;
                    },
                    JpegOutcome::Unsupported},
        ChangedCase{"twelve_bit_samples", "baseline_420",
                    [](std::string file) {
                        const std::size_t sof = markerAt(file, 0xC0);
                        file[sof + 1] = '\xC1';
                        file[sof + 4] = 12;
                        return file;
                    },
                    JpegOutcome::Unsupported},
        ChangedCase{"lossless", "grey",
                    [](std::string file) {
                        file[markerAt(file, 0xC0) + 1] = '\xC3';
                        return file;
                    },
                    JpegOutcome::Unsupported},
        // Left to the decoder's default tables, which this one does not hold.
        ChangedCase{"huffman_table_missing", "grey",
                    [](std::string file) {
                        file[markerAt(file, 0xDA) + 6] = 0x33;
                        return file;
                    },
                    JpegOutcome::Unsupported}),
    [](const testing::TestParamInfo<ChangedCase> &info) { return std::string(info.param.tag); });

// However little of a file is left, the decoder reads none of what is not
// there and refuses it, or decodes it where what is left is whole.
TEST(JpegEighth, EveryCutOfAFileEndsInAnOutcome)
{
    const std::string file(fixture("progressive_restarts").file);
    for (std::size_t length = 0; length < file.size(); ++length) {
        const JpegOutcome outcome = decode(file.substr(0, length));
        EXPECT_TRUE(outcome == JpegOutcome::Damaged || outcome == JpegOutcome::Decoded) << "cut at " << length;
    }
}

// Padding before markers and stray restart markers between segments are
// passed over, as the library passes over them.
TEST(JpegEighth, FillBytesBeforeMarkers)
{
    std::string file(fixture("restarts").file);
    std::vector<std::uint32_t> whole;
    forms::Size size;
    ASSERT_EQ(forms::decodeJpegEighth(file, whole, size), JpegOutcome::Decoded);
    const std::size_t data = scanData(file);
    for (std::size_t at = file.find("\xFF\xD0", data); at != std::string::npos; at = file.find("\xFF\xD0", at + 3))
        file.insert(at, "\xFF\xFF");
    file.insert(markerAt(file, 0xC4), "\xFF\xFF\xFF\xD5");
    std::vector<std::uint32_t> filled;
    ASSERT_EQ(forms::decodeJpegEighth(file, filled, size), JpegOutcome::Decoded);
    EXPECT_EQ(filled, whole);
}

} // namespace
