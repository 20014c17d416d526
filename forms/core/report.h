#ifndef FORMS_REPORT_H
#define FORMS_REPORT_H

#include <string>
#include <string_view>

namespace forms {

class RuntimeError;

// The languages a report box speaks; every other language gets English.
enum class Language { English, SimplifiedChinese };

// Every language the runtime speaks, English, which every other language
// gets, first.
inline constexpr Language Languages[]{Language::English, Language::SimplifiedChinese};

// The language of the programs' own texts: their captions, names and labels.
inline constexpr Language ProgramLanguage = Language::SimplifiedChinese;

// The tag (BCP 47) that names a language in a page, "en" or "zh-Hans".
std::string languageTag(Language language);

// The language for a locale or UI language name as the system gives it:
// "zh_CN.UTF-8", "zh-CN", "zh-Hans-CN" and the like are Simplified Chinese.
Language languageOf(std::string_view localeName);

// A fixed English text of the runtime in the given language, as UTF-8; a
// text without a translation stays as it is.
std::string translate(std::string_view english, Language language);

// What the message box of a run-time error shows, as UTF-8: titled with the
// program's name in every language, so that the user knows who speaks.
struct ReportContent
{
    std::string title;
    std::string text;
    std::string button;
};

ReportContent reportContent(const RuntimeError &error, const std::string &programName, Language language);

// What a program that runs in a page leaves there once it has ended.
std::string endedNotice(const std::string &programName, Language language);

// The texts of the page around a program that reads files: its button that
// takes them from a folder of the user's instead of the page's own, and what
// the page says once the user picked one, on either side of the folder's name,
// which the page puts in.
struct FolderTexts
{
    std::string button;
    std::string beforeName;
    std::string afterName;
};

FolderTexts folderTexts(Language language);

// What the page around a program says before the program runs: while it
// loads, and instead of it where the page cannot run it (opened as a file, in
// a browser without WebAssembly, or when loading failed, with %1 for why).
struct PageTexts
{
    std::string loading;
    std::string openedAsFile;
    std::string noWebAssembly;
    std::string loadFailed;
};

PageTexts pageTexts(Language language);

// The default action of a window that is clicked from the keyboard, as
// assistive technology names it.
std::string clickAction(Language language);

} // namespace forms

#endif
