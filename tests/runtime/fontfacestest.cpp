#include "forms/core/fontfaces.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct TextCase
{
    const char *tag;
    std::u16string_view text;
    bool needsChineseFace;
};

class ChineseFaceTest : public testing::TestWithParam<TextCase>
{
};

// A Western interface face shows Latin text, an underscore and typographic
// punctuation itself; anything of a Chinese text, even a lone full-width
// parenthesis, needs a face made for it.
TEST_P(ChineseFaceTest, OnlyForChineseCharacters)
{
    EXPECT_EQ(forms::needsChineseFace(GetParam().text), GetParam().needsChineseFace);
}

INSTANTIATE_TEST_SUITE_P(
    FontFaces, ChineseFaceTest,
    testing::Values(TextCase{"empty", u"", false}, TextCase{"ascii_file_name", u"trousers_3.jpg", false},
                    TextCase{"latin_and_symbols", u"Café – “OK” × 2…", false},
                    TextCase{"ideographs", u"放大", true},
                    TextCase{"ideograph_after_latin", u"Run-time error 53: 找", true},
                    TextCase{"full_width_parenthesis", u"(二款）", true},
                    TextCase{"ideographic_comma", u"a、b", true},
                    TextCase{"full_width_colon", u"53：", true},
                    TextCase{"supplementary_ideograph", u"\U00020000", true}),
    [](const testing::TestParamInfo<TextCase> &info) { return std::string(info.param.tag); });

} // namespace
