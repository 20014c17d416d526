/*
 * Puts together the texts that the user reads, in English or Simplified Chinese. languageOf picks
 * the language from a locale name, and the other functions take that choice as an argument. The
 * English text serves as its own key: translate looks it up in one table, and only afterwards are
 * the arguments filled in for %1 and its fellows. Nothing is remembered between calls.
 */
#include "report.h"
#include "reporttext.h"
#include "runtimeerror.h"

#include <cctype>
#include <utility>

namespace forms {

namespace {

// These constants are both the English wording and the keys of the table below. The rows refer to
// them by name, so rewording one here does not part it from its translation, but the placeholders
// of both must stay in step.
constexpr const char *RunTimeError = "Run-time error %1:\n\n%2";
constexpr const char *Ok = "OK";
constexpr const char *Ended = "%1 has ended. Load the page again to start it anew.";
constexpr const char *UseFolder = "Use pictures from a folder…";
constexpr const char *FolderChosen = "Pictures from “%1”";
constexpr const char *Click = "Click";
constexpr const char *Loading = "Loading the program…";
constexpr const char *OpenedAsFile =
    "This page was opened as a file, and a browser lets such a page load no program. "
    "Open it from a web server instead.";
constexpr const char *NoWebAssembly =
    "This browser cannot run the program: it needs WebAssembly, which the browser lacks or has switched off.";
constexpr const char *LoadFailed = "The program could not be loaded (%1). Check the connection and load the page again.";

// The runtime's texts in Simplified Chinese, full-width punctuation included.
constexpr std::pair<std::string_view, std::string_view> SimplifiedChinese[]{
    {RunTimeError, "运行时错误 %1：\n\n%2"},
    {Ok, "确定"},
    {Ended, "%1 已结束。重新载入此页即可再次启动。"},
    {UseFolder, "使用文件夹中的图片…"},
    {FolderChosen, "来自“%1”的图片"},
    {Click, "单击"},
    {Loading, "正在载入程序…"},
    {OpenedAsFile, "此页是作为文件打开的，浏览器不允许这样的网页载入程序。请改为通过网页服务器打开此页。"},
    {NoWebAssembly, "此浏览器无法运行此程序：程序需要 WebAssembly，而浏览器不支持或已将其关闭。"},
    {LoadFailed, "无法载入程序（%1）。请检查网络连接，然后重新载入此页。"},
    {ReportText::InvalidFloatOperation, "无效的浮点运算"},
    {ReportText::Overflow, "溢出"},
    {ReportText::OutOfMemory, "内存不足"},
    {ReportText::DivisionByZero, "除数为零"},
    {ReportText::FileNotFound, "找不到文件：%1"},
    {ReportText::FileAccess, "文件访问错误（%1）：%2"},
    {ReportText::Directory, "文件访问错误（这是一个文件夹）：%1"},
    {ReportText::NotRegularFile, "文件访问错误（不是普通文件）：%1"},
    {ReportText::CannotOpen, "文件访问错误（无法打开）：%1"},
    {ReportText::CannotRead, "文件访问错误（无法读取）：%1"},
    {ReportText::InvalidPropertyValue, "无效的属性值：%1.%2 = %3"},
    {ReportText::EmptyFile, "无效的图片（空文件）：%1"},
    {ReportText::FileTooLarge, "无效的图片（文件过大）：%1"},
    {ReportText::NotAPicture, "无效的图片（不是图片）：%1"},
    {ReportText::UnsupportedFormat, "无效的图片（不支持的图片格式：%1）：%2"},
    {ReportText::Damaged, "无效的图片（数据损坏）：%1"},
    {ReportText::CutShort, "无效的图片（文件不完整）：%1"},
    {ReportText::DimensionsTooLarge, "无效的图片（尺寸过大，%1 × %2）：%3"},
};

std::string lowered(std::string_view text)
{
    std::string result(text);
    // The cast matters for bytes above 127: where char is signed they are negative, and
    // std::tolower is undefined for such values.
    for (char &c : result)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

} // namespace

Language languageOf(std::string_view localeName)
{
    // Language, then script or territory, with '_' or '-' between; an encoding
    // or modifier after '.' or '@' says nothing of the language.
    std::string name = lowered(localeName.substr(0, localeName.find_first_of(".@")));
    // With one separator left, "zh-CN" and "zh_CN.UTF-8" both arrive at "zh_cn".
    for (char &c : name) {
        if (c == '-')
            c = '_';
    }
    // A search from the end that may only match at position 0 is a test for a prefix. A bare "zh"
    // lacks the separator and gets English.
    if (name.rfind("zh_", 0) != 0)
        return Language::English;
    const std::string rest = name.substr(3);
    // The territories must be all that is left, while the script may have a territory after it:
    // "zh-Hans-HK" leaves "hans_hk" and is simplified, "zh_TW" leaves "tw" and gets English.
    const bool simplified = rest == "cn" || rest == "sg" || rest.rfind("hans", 0) == 0;
    return simplified ? Language::SimplifiedChinese : Language::English;
}

std::string languageTag(Language language)
{
    return language == Language::SimplifiedChinese ? "zh-Hans" : "en";
}

std::string translate(std::string_view english, Language language)
{
    if (language == Language::SimplifiedChinese) {
        // Compares contents, not pointers, so an equal text from elsewhere matches too. A text
        // without a row falls through and is shown in English.
        for (const auto &[source, translation] : SimplifiedChinese) {
            if (source == english)
                return std::string(translation);
        }
    }
    return std::string(english);
}

// Translation has to come before filling in, because a message that already holds a file name
// would match no row of the table. The finished message then becomes %2 of the outer text, after
// the error number.
ReportContent reportContent(const RuntimeError &error, const std::string &programName, Language language)
{
    // What the error is about (a file name, a control) stays as it is.
    const std::string message = fillIn(translate(error.text(), language), error.arguments());
    return {programName, fillIn(translate(RunTimeError, language), {std::to_string(error.number()), message}),
            translate(Ok, language)};
}

std::string endedNotice(const std::string &programName, Language language)
{
    return fillIn(translate(Ended, language), {programName});
}

FolderTexts folderTexts(Language language)
{
    const std::string chosen = translate(FolderChosen, language);
    // Searched for in the translated text, as the name stands elsewhere in each language: the
    // English splits into "Pictures from “" and "”", the Chinese into "来自“" and "”的图片". Both
    // wordings must contain %1, whose two characters the second piece skips.
    const std::size_t name = chosen.find("%1");
    return {translate(UseFolder, language), chosen.substr(0, name), chosen.substr(name + 2)};
}

PageTexts pageTexts(Language language)
{
    // The last text leaves with its %1 unfilled, since the cause of a failed load is not known
    // here.
    return {translate(Loading, language), translate(OpenedAsFile, language), translate(NoWebAssembly, language),
            translate(LoadFailed, language)};
}

std::string clickAction(Language language)
{
    return translate(Click, language);
}

} // namespace forms
