/*
 * Converts the report's texts and makes their font up front, then runs a modal dialog around them.
 * exec gives the system a template without controls together with this object's address;
 * WM_INITDIALOG brings the address back, and layOut makes the controls, measures the texts and
 * places everything before the dialog appears. exec returns only once the dialog has ended, so the
 * font outlives the controls that draw with it.
 */
#include "reportdialog.h"
#include "fonts.h"
#include "report.h"
#include "text.h"
#include "widestring.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace forms::win32 {

namespace {

// Goes into the template and again into the frame calculation in layOut; if the two differed, the
// client area would miss its computed size.
constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr int TextId = 100;
// Wider reports wrap at this width, in pixels at 96 DPI.
constexpr int MaxTextWidth = 480;

std::wstring wideOf(const std::string &utf8)
{
    return toWide(fromUtf8(utf8));
}

// A dialog template of no controls: the dialog makes its own once it knows
// their sizes. Words, as the template is read.
std::vector<WORD> emptyTemplate(const std::wstring &title)
{
    // Nine zeroed words for the header, which leaves its control count at 0. With a title of 5
    // characters the whole is 9 + 1 + 1 + 5 + 1 = 17 words.
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    auto *header = reinterpret_cast<DLGTEMPLATE *>(words.data());
    // Set before the words below are added, as growing the vector may move it and leave header
    // dangling.
    header->style = DialogStyle;
    words.push_back(0); // no menu
    words.push_back(0); // the standard dialog class
    words.insert(words.end(), title.begin(), title.end());
    words.push_back(0);
    return words;
}

HWND createChild(HWND dialog, const wchar_t *windowClass, const std::wstring &text, DWORD style, int id)
{
    return CreateWindowExW(0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, dialog,
                           reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleW(nullptr), nullptr);
}

SIZE measure(HDC dc, const std::wstring &text, int maxWidth)
{
    RECT area{0, 0, maxWidth, 0};
    // DT_CALCRECT draws nothing and fits the area to the text: a short line narrows it, a word
    // wider than maxWidth widens it.
    DrawTextW(dc, text.c_str(), int(text.size()), &area, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);
    return {area.right - area.left, area.bottom - area.top};
}

} // namespace

ReportDialog::ReportDialog(const ReportContent &content, double dpi)
    : m_title(wideOf(content.title)), m_text(wideOf(content.text)), m_button(wideOf(content.button)), m_dpi(dpi),
      m_font(createFont(nullptr, fromUtf8(content.text + content.button), dpi))
{
}

ReportDialog::~ReportDialog()
{
    DeleteObject(m_font);
}

void ReportDialog::exec(HWND owner)
{
    const std::vector<WORD> words = emptyTemplate(m_title);
    MessageBeep(MB_ICONERROR);
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE *>(words.data()), owner,
                            dialogProc, reinterpret_cast<LPARAM>(this));
}

int ReportDialog::pixels(int atDefaultDpi) const
{
    // At 120 DPI a margin of 12 becomes 15.
    return int(std::lround(atDefaultDpi * m_dpi / 96.0));
}

INT_PTR CALLBACK ReportDialog::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<ReportDialog *>(lParam)->layOut(dialog);
        return FALSE; // the focus is set
    case WM_COMMAND:
        // Escape and the caption's close button arrive as IDCANCEL, although no control has that
        // id.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

void ReportDialog::layOut(HWND dialog)
{
    const HWND icon = createChild(dialog, L"STATIC", {}, SS_ICON, -1);
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)), 0);
    const HWND text = createChild(dialog, L"STATIC", m_text, SS_LEFT | SS_NOPREFIX, TextId);
    const HWND button = createChild(dialog, L"BUTTON", m_button, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK);
    SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);

    // Measured in the font that draws them; a pixel more each way for the
    // overhang of smoothed glyphs at either end of a line.
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, m_font);
    SIZE textSize = measure(dc, m_text, pixels(MaxTextWidth));
    const SIZE buttonText = measure(dc, m_button, pixels(MaxTextWidth));
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    textSize.cx += 2;
    textSize.cy += 2;

    // At 96 DPI, with an icon of 32, a text of 302 by 42 and a short button text, the width is 3 *
    // 12 + 32 + 302 = 370, the button's top 24 + 42 = 66 and the height 66 + 26 + 12 = 104.
    const int margin = pixels(12);
    const int iconSide = GetSystemMetrics(SM_CXICON);
    const int buttonWidth = std::max<int>(pixels(88), buttonText.cx + pixels(24));
    const int buttonHeight = std::max<int>(pixels(26), buttonText.cy + pixels(10));
    const int contentHeight = std::max<int>(iconSide, textSize.cy);
    const int width = std::max<int>(3 * margin + iconSide + textSize.cx, 2 * margin + buttonWidth);
    const int buttonTop = 2 * margin + contentHeight;
    const int height = buttonTop + buttonHeight + margin;

    MoveWindow(icon, margin, margin, iconSide, iconSide, FALSE);
    // A text lower than the icon is centred on it: 17 high beside 32 starts 7 below the margin. A
    // taller one starts at the margin.
    const int textTop = margin + std::max<int>(0, (iconSide - textSize.cy) / 2);
    MoveWindow(text, 2 * margin + iconSide, textTop, textSize.cx, textSize.cy, FALSE);
    MoveWindow(button, width - margin - buttonWidth, buttonTop, buttonWidth, buttonHeight, FALSE);

    // Centred over the owner, or on the screen without one.
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, DialogStyle, FALSE, 0);
    const int outerWidth = outer.right - outer.left;
    const int outerHeight = outer.bottom - outer.top;
    RECT over;
    const HWND owner = GetWindow(dialog, GW_OWNER);
    // A hidden owner counts as none.
    if (!owner || !IsWindowVisible(owner) || !GetWindowRect(owner, &over))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &over, 0);
    const int left = over.left + (over.right - over.left - outerWidth) / 2;
    const int top = over.top + (over.bottom - over.top - outerHeight) / 2;
    // A dialog wider than its owner can come out negative: 500 over an owner from 10 to 210 gives
    // -140, which becomes 0.
    SetWindowPos(dialog, nullptr, std::max<int>(0, left), std::max<int>(0, top), outerWidth, outerHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetFocus(button);
}

} // namespace forms::win32
