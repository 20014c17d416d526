#include "jpegfixtures.h"

#include "forms/core/jpegdecode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using forms::JpegOutcome;

// Levels may differ from the library's by a rounding or two, where its
// vectorised colour conversion rounds otherwise.
constexpr int Tolerance = 2;

// Keeps the rows a decode hands on, and whether they came as promised.
class CollectedRows : public forms::JpegRows
{
public:
    void begin(forms::Size picture) override
    {
        ++begun;
        size = picture;
    }

    void addRows(const std::uint32_t *rows, int count) override
    {
        EXPECT_EQ(begun, 1) << "rows before the picture's size";
        EXPECT_GT(count, 0);
        ++bands;
        pixels.insert(pixels.end(), rows, rows + std::size_t(count) * std::size_t(size.width));
        height += count;
    }

    int begun = 0;
    int bands = 0;
    int height = 0;
    forms::Size size;
    std::vector<std::uint32_t> pixels;
};

JpegOutcome decode(const std::string &file)
{
    CollectedRows rows;
    return forms::decodeJpeg(file, rows);
}

class JpegWholeFixtures : public testing::TestWithParam<jpegfixtures::Fixture>
{
};

// Every pixel near the library's, in rows that come once each, top down, in
// bands that add up to the picture.
TEST_P(JpegWholeFixtures, MatchTheLibrarysPicture)
{
    const jpegfixtures::Fixture &sample = GetParam();
    CollectedRows rows;
    ASSERT_EQ(forms::decodeJpeg(sample.file, rows), JpegOutcome::Decoded);
    EXPECT_EQ(rows.begun, 1);
    ASSERT_EQ(rows.size, (forms::Size{sample.width, sample.height}));
    EXPECT_EQ(rows.height, sample.height);
    EXPECT_GT(rows.bands, 1) << "the picture came whole rather than a band at a time";
    ASSERT_EQ(rows.pixels.size() * 3, sample.rgb.size());
    int worst = 0;
    for (std::size_t i = 0; i < rows.pixels.size(); ++i) {
        EXPECT_EQ(rows.pixels[i] >> 24, 0xFFu);
        for (int channel = 0; channel < 3; ++channel) {
            const int level = int((rows.pixels[i] >> (16 - 8 * channel)) & 0xFF);
            const int expected = static_cast<unsigned char>(sample.rgb[i * 3 + std::size_t(channel)]);
            worst = std::max(worst, std::abs(level - expected));
        }
    }
    EXPECT_LE(worst, Tolerance);
    RecordProperty("largest_difference", worst);
}

INSTANTIATE_TEST_SUITE_P(JpegWhole, JpegWholeFixtures, testing::ValuesIn(jpegfixtures::WholeFixtures),
                         [](const testing::TestParamInfo<jpegfixtures::Fixture> &info) {
                             return std::string(info.param.name);
                         });

std::string segment(unsigned char marker, const std::string &body)
{
    const std::size_t length = body.size() + 2;
    return std::string{'\xFF', char(marker), char(length >> 8), char(length & 0xFF)} + body;
}

// An 8 x 8 grey file's segments up to its first scan, every quantiser 1, the
// DC coefficients' only code 0 for no difference, and two AC codes: 0 for a
// run of fifteen zeros and a coefficient of one bit, 10 for the block's end.
std::string tinyHeader(unsigned char frame)
{
    std::string file("\xFF\xD8", 2);
    file += segment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));
    file += segment(frame, std::string("\x08\x00\x08\x00\x08\x01\x01\x11\x00", 9));
    std::string dc(17, '\0');
    dc[1] = 1;
    file += segment(0xC4, dc + std::string(1, '\0'));
    std::string ac(17, '\0');
    ac[0] = 0x10;
    ac[1] = 1;
    ac[2] = 1;
    file += segment(0xC4, ac + "\xF1" + std::string(1, '\0'));
    return file;
}

std::string tinyScan(int start, int end, int approximation, const std::string &data)
{
    return segment(0xDA, std::string{'\x01', '\x01', '\x00', char(start), char(end), char(approximation)}) + data;
}

const std::string Eoi("\xFF\xD9", 2);

// A progressive file whose DC scan is followed by the given number of scans
// of its first AC coefficient, each of them ending the block at once (10).
std::string rescanned(int scans)
{
    std::string file = tinyHeader(0xC2) + tinyScan(0, 0, 0, "\x7F");
    for (int i = 0; i < scans; ++i)
        file += tinyScan(1, 1, 0, "\xBF");
    return file + Eoi;
}

// Files made in the test, where a coefficient or a scan goes where the
// whole decode, which reads every coefficient, finds it cannot.
struct TinyCase
{
    const char *tag;
    std::string file;
    JpegOutcome outcome;
};

class JpegWholeTinyFiles : public testing::TestWithParam<TinyCase>
{
};

TEST_P(JpegWholeTinyFiles, Decode)
{
    EXPECT_EQ(decode(GetParam().file), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    JpegWhole, JpegWholeTinyFiles,
    testing::Values(
        // DC 0, three runs to the 49th coefficient, then the end: 0 01 01 01 10, filled with ones.
        TinyCase{"three_runs_then_the_end", tinyHeader(0xC0) + tinyScan(0, 63, 0, "\x2B\x7F") + Eoi,
                 JpegOutcome::Decoded},
        // A fourth run would place a coefficient at the 65th: 0 01 01 01 01, then ones.
        TinyCase{"coefficient_past_the_block", tinyHeader(0xC0) + tinyScan(0, 63, 0, std::string("\x2A\xFF\x00", 3)) + Eoi,
                 JpegOutcome::Damaged},
        TinyCase{"progressive_dc_then_its_refinement",
                 tinyHeader(0xC2) + tinyScan(0, 0, 0x01, "\x7F") + tinyScan(0, 0, 0x10, "\x7F") + Eoi,
                 JpegOutcome::Decoded},
        TinyCase{"dc_refinement_before_its_first_scan", tinyHeader(0xC2) + tinyScan(0, 0, 0x10, "\x7F") + Eoi,
                 JpegOutcome::Damaged},
        TinyCase{"ac_refinement_before_its_first_scan",
                 tinyHeader(0xC2) + tinyScan(0, 0, 0x00, "\x7F") + tinyScan(1, 63, 0x10, "\x7F") + Eoi,
                 JpegOutcome::Damaged},
        // Refining a bit lower than the scan before left.
        TinyCase{"refinement_skips_a_bit",
                 tinyHeader(0xC2) + tinyScan(0, 0, 0x02, "\x7F") + tinyScan(0, 0, 0x10, "\x7F") + Eoi,
                 JpegOutcome::Damaged},
        // Scans that each cost a few bytes and read every block: the work is bound.
        TinyCase{"a_few_dozen_scans_of_a_block", rescanned(60), JpegOutcome::Decoded},
        TinyCase{"more_scans_of_a_block_than_any_file_takes", rescanned(70), JpegOutcome::Unsupported}),
    [](const testing::TestParamInfo<TinyCase> &info) { return std::string(info.param.tag); });

// A progressive file whose coefficients would take more than a picture may:
// left to the platform's decoder rather than allocated, though its eighth
// would fit.
TEST(JpegWhole, ProgressiveBeyondTheBudgetIsUnsupported)
{
    // 20000 x 20000 grey: 2500 x 2500 blocks of 128 bytes of coefficients,
    // and behind the header a bit of data for each block.
    std::string file("\xFF\xD8", 2);
    file += segment(0xC2, std::string("\x08\x4E\x20\x4E\x20\x01\x01\x11\x00", 9));
    file.append(2500 * 2500 / 8, '\0');
    EXPECT_EQ(decode(file), JpegOutcome::Unsupported);
    file[3] = '\xC0';
    EXPECT_NE(decode(file), JpegOutcome::Unsupported) << "a sequential file of one scan is never held whole";
}

const jpegfixtures::Fixture &fixture(const std::string &name)
{
    for (const jpegfixtures::Fixture &fixture : jpegfixtures::WholeFixtures) {
        if (name == fixture.name)
            return fixture;
    }
    std::abort();
}

std::size_t scanData(const std::string &file, std::size_t from = 0)
{
    const std::size_t sos = file.find("\xFF\xDA", from);
    EXPECT_NE(sos, std::string::npos);
    return sos + 2 + std::size_t(static_cast<unsigned char>(file[sos + 2]) << 8 | static_cast<unsigned char>(file[sos + 3]));
}

// Files changed where they cannot be a picture; each made from a whole fixture.
struct ChangedCase
{
    const char *tag;
    const char *fixture;
    std::string (*change)(std::string file);
    JpegOutcome outcome;
};

class JpegWholeChangedFiles : public testing::TestWithParam<ChangedCase>
{
};

TEST_P(JpegWholeChangedFiles, AreRefused)
{
    const ChangedCase &sample = GetParam();
    const std::string file(fixture(sample.fixture).file);
    ASSERT_EQ(decode(file), JpegOutcome::Decoded);
    EXPECT_EQ(decode(sample.change(file)), sample.outcome);
}

INSTANTIATE_TEST_SUITE_P(
    JpegWhole, JpegWholeChangedFiles,
    testing::Values(
        // Sixteen one bits, well into the blocks' AC coefficients: no table holds the code of all ones.
        ChangedCase{"code_in_no_table", "grey",
                    [](std::string file) {
                        // Not after an FF, which would make the first FF a fill byte.
                        std::size_t at = scanData(file) + 100;
                        while (file[at - 1] == '\xFF')
                            ++at;
                        return file.insert(at, "\xFF\x00\xFF\x00", 4);
                    },
                    JpegOutcome::Damaged},
        ChangedCase{"cut_inside_the_scan", "baseline_420",
                    [](std::string file) { return file.substr(0, scanData(file) + 300) + "\xFF\xD9"; },
                    JpegOutcome::Damaged},
        // The eighth passes over AC scans; the whole decode reads them.
        ChangedCase{"progressive_cut_inside_an_ac_scan", "progressive",
                    [](std::string file) {
                        const std::size_t second = scanData(file);
                        return file.substr(0, scanData(file, second) + 30) + "\xFF\xD9";
                    },
                    JpegOutcome::Damaged},
        ChangedCase{"restart_marker_out_of_turn", "restarts",
                    [](std::string file) {
                        const std::size_t rst = file.find("\xFF\xD1", scanData(file));
                        file[rst + 1] = '\xD3';
                        return file;
                    },
                    JpegOutcome::Damaged}),
    [](const testing::TestParamInfo<ChangedCase> &info) { return std::string(info.param.tag); });

// However little of a file is left, the decoder reads none of what is not
// there, and where it decodes, hands on the whole picture.
TEST(JpegWhole, EveryCutOfAFileEndsInAnOutcome)
{
    for (const char *name : {"progressive_restarts", "restarts"}) {
        const std::string file(fixture(name).file);
        for (std::size_t length = 0; length < file.size(); ++length) {
            CollectedRows rows;
            const JpegOutcome outcome = forms::decodeJpeg(file.substr(0, length), rows);
            EXPECT_TRUE(outcome == JpegOutcome::Damaged || outcome == JpegOutcome::Decoded)
                << name << " cut at " << length;
            if (outcome == JpegOutcome::Decoded)
                EXPECT_EQ(rows.height, rows.size.height) << name << " cut at " << length;
        }
    }
}

} // namespace
