#ifndef FORMS_WIN32_FORMWINDOW_H
#define FORMS_WIN32_FORMWINDOW_H

#include "backbuffer.h"
#include "form.h"
#include "formpeer.h"

#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace forms {
class Timer;
struct WindowRequest;
}

namespace forms::win32 {

// The top-level window of a form: it paints the form's surface, double-buffered
// and behind every child window, forwards the mouse and Space to it, runs the
// timers and moves the focus by TabIndex.
class FormWindow : public FormPeer
{
public:
    FormWindow(Form &form, const WindowRequest &request);
    ~FormWindow() override;

    HWND handle() const { return m_window; }

    void addTimer(Timer &timer, int interval);
    void addToolTip(HWND child, std::u16string_view text);
    // The window keeps the fonts of its controls and deletes them with itself.
    void keepFont(HFONT font);
    // The font for a text painted on the window, made once for each.
    HFONT fontFor(const Font *font, std::u16string_view text) const;
    // Moves the focus on Tab and Shift+Tab where the form says; true when the
    // message was that.
    bool translateTab(const MSG &message);

    void setFocusOrder(const std::vector<Control *> &order) override;
    void show() override;
    std::optional<double> shownOuterHeight() const override;
    void end(int status) override;

    Size textSize(std::u16string_view text, const Font *font) const override;
    bool isShown() const override;
    void invalidate(const Rect &rect) override;
    void repaintNow(const std::vector<Rect> &rects) override;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    void paintArea(HDC dc, const RECT &area);

    Form &m_form;
    HWND m_window = nullptr;
    HWND m_toolTip = nullptr;
    BackBuffer m_buffer;
    std::u16string m_toolTipGlyphs;
    std::map<UINT_PTR, Timer *> m_timers;
    std::vector<HFONT> m_fonts;
    mutable std::map<std::pair<const Font *, std::u16string>, HFONT> m_textFonts;
    std::vector<Control *> m_focusOrder;
    HWND m_focus = nullptr;
    bool m_releasing = false;
    bool m_shown = false;
    int m_status = 0;
};

} // namespace forms::win32

#endif
