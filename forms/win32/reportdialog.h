#ifndef FORMS_WIN32_REPORTDIALOG_H
#define FORMS_WIN32_REPORTDIALOG_H

#include <windows.h>

#include <string>

namespace forms {
struct ReportContent;
}

namespace forms::win32 {

// The report of a run-time error: an error icon, the report's text and one
// button, in a font that has the text's glyphs and laid out to the sizes that
// font measures, so that no line is cut off; a message box takes the system's
// font whatever the text. Return, Space on the button and Escape dismiss it.
class ReportDialog
{
public:
    ReportDialog(const ReportContent &content, double dpi);
    ~ReportDialog();
    ReportDialog(const ReportDialog &) = delete;
    ReportDialog &operator=(const ReportDialog &) = delete;

    // Shows the dialog over the owner, which it disables, until it is dismissed.
    void exec(HWND owner);

private:
    static INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void layOut(HWND dialog);
    int pixels(int atDefaultDpi) const;

    std::wstring m_title;
    std::wstring m_text;
    std::wstring m_button;
    double m_dpi;
    HFONT m_font;
};

} // namespace forms::win32

#endif
