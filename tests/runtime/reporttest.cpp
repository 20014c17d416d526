/*
 * Checks the texts that the runtime shows and writes: the language chosen for a locale, the error
 * box, the folder page, the loading page and the one-line report. The table-driven tests pass a
 * case's locale or language to one function of the runtime and compare the result with wording
 * spelled out in the table. The plain tests go over the languages themselves, taking each to its
 * tag and back, and check that the place for an argument survives translation. No test depends on
 * another or leaves state behind in this code.
 */
#include "forms/core/report.h"
#include "forms/core/reporttext.h"
#include "forms/runtimeerror.h"

#include <gtest/gtest.h>

namespace {

using forms::ErrorCode;
using forms::Language;
using forms::ReportText;
using forms::RuntimeError;

struct LanguageCase
{
    const char *tag;
    const char *locale;
    Language language;
};

class LanguageTest : public testing::TestWithParam<LanguageCase>
{
};

TEST_P(LanguageTest, SimplifiedChineseOnlyWhereTheLocaleWritesIt)
{
    EXPECT_EQ(forms::languageOf(GetParam().locale), GetParam().language);
}

// A script in the name decides before the region does: zh-Hans-HK is simplified although zh-HK is
// not. Chinese locales that write traditional characters get English, as do other languages, the C
// locale and an empty name.
INSTANTIATE_TEST_SUITE_P(
    Report, LanguageTest,
    testing::Values(LanguageCase{"posix_locale", "zh_CN.UTF-8", Language::SimplifiedChinese},
                    LanguageCase{"windows_locale_name", "zh-CN", Language::SimplifiedChinese},
                    LanguageCase{"script_named", "zh-Hans-HK", Language::SimplifiedChinese},
                    LanguageCase{"singapore", "zh_SG", Language::SimplifiedChinese},
                    LanguageCase{"traditional", "zh_TW.UTF-8", Language::English},
                    LanguageCase{"hong_kong", "zh-HK", Language::English},
                    LanguageCase{"english", "en_US.UTF-8", Language::English},
                    LanguageCase{"c_locale", "C", Language::English},
                    LanguageCase{"unset", "", Language::English}),
    [](const testing::TestParamInfo<LanguageCase> &info) { return std::string(info.param.tag); });

struct ContentCase
{
    const char *tag;
    // Holds the error code, which gives the number in the text, and the arguments that fill the
    // places of the translated sentence.
    RuntimeError error;
    Language language;
    const char *text;
    const char *button;
};

class ContentTest : public testing::TestWithParam<ContentCase>
{
};

// Titled with the program's name in every language; what the error is about
// (a control, a value, a file name) stays as it is.
TEST_P(ContentTest, SpeaksTheLanguageAndKeepsTheArguments)
{
    const forms::ReportContent content = forms::reportContent(GetParam().error, "Corvanta", GetParam().language);
    EXPECT_EQ(content.title, "Corvanta");
    EXPECT_EQ(content.text, GetParam().text);
    EXPECT_EQ(content.button, GetParam().button);
}

// The last case has a file name that itself looks like place holders. Filling must go over the
// sentence once and leave inserted text alone: a second look at "%2%1.jpg" would replace the %1
// inside the name and spoil it.
INSTANTIATE_TEST_SUITE_P(
    Report, ContentTest,
    testing::Values(
        ContentCase{"english", RuntimeError(ErrorCode::Overflow, ReportText::Overflow), Language::English,
                    "Run-time error 6:\n\nOverflow", "OK"},
        ContentCase{"chinese", RuntimeError(ErrorCode::Overflow, ReportText::Overflow),
                    Language::SimplifiedChinese, "运行时错误 6：\n\n溢出", "确定"},
        ContentCase{"property_and_value",
                    RuntimeError(ErrorCode::InvalidPropertyValue, ReportText::InvalidPropertyValue,
                                 {"Image1", "Height", "inf"}),
                    Language::SimplifiedChinese, "运行时错误 380：\n\n无效的属性值：Image1.Height = inf", "确定"},
        ContentCase{"dimensions",
                    RuntimeError(ErrorCode::InvalidPicture, ReportText::DimensionsTooLarge,
                                 {"100000", "100000", "shoes_1.jpg"}),
                    Language::SimplifiedChinese,
                    "运行时错误 481：\n\n无效的图片（尺寸过大，100000 × 100000）：shoes_1.jpg", "确定"},
        ContentCase{"file_name_like_a_place_holder",
                    RuntimeError(ErrorCode::FileNotFound, ReportText::FileNotFound, {"%2%1.jpg"}),
                    Language::SimplifiedChinese, "运行时错误 53：\n\n找不到文件：%2%1.jpg", "确定"}),
    [](const testing::TestParamInfo<ContentCase> &info) { return std::string(info.param.tag); });

struct FolderCase
{
    const char *tag;
    Language language;
    const char *button;
    const char *chosen;
};

class FolderTest : public testing::TestWithParam<FolderCase>
{
};

// The page puts the folder's name where the translation has it, which is not
// at the end in every language.
TEST_P(FolderTest, TheNameGoesWhereTheLanguagePutsIt)
{
    const forms::FolderTexts texts = forms::folderTexts(GetParam().language);
    EXPECT_EQ(texts.button, GetParam().button);
    // The name occurs once in the expected text, so the comparison also fixes where the sentence
    // is split: in Chinese beforeName must be 来自“ and afterName ”的图片, while in English only the
    // closing quotation mark follows the name.
    EXPECT_EQ(texts.beforeName + "outfits" + texts.afterName, GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Report, FolderTest,
    testing::Values(FolderCase{"english", Language::English, "Use pictures from a folder…", "Pictures from “outfits”"},
                    FolderCase{"chinese", Language::SimplifiedChinese, "使用文件夹中的图片…", "来自“outfits”的图片"}),
    [](const testing::TestParamInfo<FolderCase> &info) { return std::string(info.param.tag); });

// A page names its language by its tag, and the runtime in it takes the
// language back from that tag.
TEST(Report, EachLanguageComesBackFromItsTag)
{
    // Goes over the runtime's own list, so a language added there is tested without a change here.
    // The tag is printed on failure because the loop does not otherwise tell which language broke.
    for (const Language language : forms::Languages)
        EXPECT_EQ(forms::languageOf(forms::languageTag(language)), language) << forms::languageTag(language);
}

// What the page says before the program runs, in each language, with the
// reason for a failed load in it.
TEST(Report, ThePageSpeaksEachLanguage)
{
    const forms::PageTexts english = forms::pageTexts(Language::English);
    const forms::PageTexts chinese = forms::pageTexts(Language::SimplifiedChinese);
    EXPECT_EQ(chinese.loading, "正在载入程序…");
    // Only a difference from the English is asked for in these two texts, which is enough to
    // notice one left untranslated while its wording stays free to change.
    EXPECT_NE(chinese.openedAsFile, english.openedAsFile);
    EXPECT_NE(chinese.noWebAssembly, english.noWebAssembly);
    EXPECT_EQ(forms::fillIn(chinese.loadFailed, {"404 Not Found"}),
              "无法载入程序（404 Not Found）。请检查网络连接，然后重新载入此页。");
    // Without its %1 the English sentence would still read well but lose the reason for the
    // failure, so the place holder itself is looked for.
    EXPECT_NE(english.loadFailed.find("%1"), std::string::npos);
}

TEST(Report, TheLineStaysEnglish)
{
    const RuntimeError error(ErrorCode::FileNotFound, ReportText::FileNotFound, {"jacket_1.jpg"});
    // No language is passed here: the line puts the program's name first and keeps to a single
    // line, where the box has a title and a blank line after the number.
    EXPECT_EQ(error.reportLine("Corvanta"), "Corvanta: run-time error 53: File not found: jacket_1.jpg");
}

} // namespace
