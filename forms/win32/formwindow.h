#ifndef FORMS_WIN32_FORMWINDOW_H
#define FORMS_WIN32_FORMWINDOW_H

#include "form.h"

#include <windows.h>

#include <map>
#include <vector>

namespace forms {
class Control;
class Image;
}

namespace forms::win32 {

class Bitmap;

// The top-level window of a form. It paints the window's picture and its
// windowless controls, double-buffered and in their stored order behind every
// child window, turns mouse clicks on them into Click events, runs the timers
// and moves the focus by TabIndex.
class FormWindow : public FormPeer
{
public:
    explicit FormWindow(Form &form);
    ~FormWindow() override;

    HWND handle() const { return m_window; }

    // The pixel rectangle that a windowless control covers now.
    RECT pixelRect(const Control &control) const;

    // Repaints what a windowless control covered and covers now: at once, but
    // at most once a display frame, while a handler runs (so that motion inside
    // a handler shows), otherwise at the next paint.
    void controlChanged(const RECT &before, const RECT &now);

    void addTimer(Control &timer, int interval);
    void addToolTip(HWND child, std::u16string_view text);
    // The window keeps the fonts of its controls and deletes them with itself.
    void keepFont(HFONT font);
    // Child windows in focus order; the first one takes the focus.
    void setFocusOrder(std::vector<HWND> order);
    // Moves the focus on Tab and Shift+Tab; true when the message was that.
    bool translateTab(const MSG &message);

    void show() override;
    std::optional<double> shownOuterHeightTwips() const override;
    void end(int status) override;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void paint();
    void paintImage(HDC dc, const Image &image, const RECT &exposed) const;
    void paintLabel(HDC dc, const Control &label) const;
    HFONT labelFont(const Control &label) const;
    Control *windowlessAt(POINT position) const;

    Form &m_form;
    HWND m_window = nullptr;
    HWND m_toolTip = nullptr;
    Control *m_pressed = nullptr;
    std::map<UINT_PTR, Control *> m_timers;
    std::vector<HFONT> m_fonts;
    mutable std::map<const Control *, HFONT> m_labelFonts;
    std::vector<HWND> m_focusOrder;
    HWND m_focus = nullptr;
    LARGE_INTEGER m_lastFrame{};
    int m_status = 0;
};

} // namespace forms::win32

#endif
