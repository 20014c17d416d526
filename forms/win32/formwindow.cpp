#include "formwindow.h"
#include "childpeer.h"
#include "fonts.h"
#include "image.h"
#include "layout.h"
#include "platform.h"
#include "units.h"
#include "widestring.h"
#include "win32picture.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace forms::win32 {

namespace {

constexpr wchar_t WindowClass[] = L"FormsWindow";
constexpr LONGLONG FramesPerSecond = 60;
constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

COLORREF toColorRef(const Color &color)
{
    return RGB(color.red, color.green, color.blue);
}

bool isWindowless(const Control &control)
{
    const ControlClass type = control.layout().type;
    return type == ControlClass::Image || type == ControlClass::Label;
}

RECT toRect(const PixelRect &rect)
{
    return {LONG(rect.x), LONG(rect.y), LONG(rect.x + rect.width), LONG(rect.y + rect.height)};
}

void registerClass()
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW; // replaced per window once it is created
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
        windowClass.lpszClassName = WindowClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

// Draws part of a bitmap into a rectangle; pixels with alpha are blended.
void drawBitmap(HDC dc, const Bitmap &bitmap, bool transparent, const RECT &to, const RECT &from)
{
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap.handle());
    const int width = to.right - to.left;
    const int height = to.bottom - to.top;
    const int fromWidth = from.right - from.left;
    const int fromHeight = from.bottom - from.top;
    if (transparent) {
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(dc, to.left, to.top, width, height, source, from.left, from.top, fromWidth, fromHeight, blend);
    } else if (width == fromWidth && height == fromHeight) {
        BitBlt(dc, to.left, to.top, width, height, source, from.left, from.top, SRCCOPY);
    } else {
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchBlt(dc, to.left, to.top, width, height, source, from.left, from.top, fromWidth, fromHeight, SRCCOPY);
    }
    SelectObject(source, old);
    DeleteDC(source);
}

} // namespace

FormWindow::FormWindow(Form &form)
    : m_form(form)
{
    registerClass();
    const FormLayout &layout = form.formLayout();
    const double dpi = platform::logicalDpi();
    RECT outer{0, 0, LONG(twipsToPixels(layout.clientWidth, dpi)), LONG(twipsToPixels(layout.clientHeight, dpi))};
    AdjustWindowRectEx(&outer, WindowStyle, FALSE, 0);
    // StartUpPosition 3 and every other: the system places the window.
    m_window = CreateWindowExW(0, WindowClass, toWide(layout.caption).c_str(), WindowStyle, CW_USEDEFAULT,
                               CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FormWindow::windowProc));
    m_toolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_window, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
}

FormWindow::~FormWindow()
{
    // The children go with the window; their fonts only after them.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
    for (HFONT font : m_fonts)
        DeleteObject(font);
    for (const auto &[control, font] : m_labelFonts)
        DeleteObject(font);
}

RECT FormWindow::pixelRect(const Control &control) const
{
    const double dpi = platform::logicalDpi();
    if (const auto *image = dynamic_cast<const Image *>(&control)) {
        return toRect(twipsToPixels(image->leftTwips(), image->topTwips(), image->widthTwips(),
                                    image->heightTwips(), dpi));
    }
    const ControlLayout &layout = control.layout();
    RECT rect = toRect(twipsToPixels(layout.left, layout.top, layout.width, layout.height, dpi));
    if (layout.autoSize) {
        HDC screen = GetDC(nullptr);
        HGDIOBJ old = SelectObject(screen, labelFont(control));
        RECT text{};
        const std::wstring caption = toWide(layout.caption);
        DrawTextW(screen, caption.c_str(), int(caption.size()), &text, DT_CALCRECT | DT_NOPREFIX);
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
        rect.right = rect.left + (text.right - text.left);
        rect.bottom = rect.top + (text.bottom - text.top);
    }
    return rect;
}

void FormWindow::controlChanged(const RECT &before, const RECT &now)
{
    InvalidateRect(m_window, &before, FALSE);
    InvalidateRect(m_window, &now, FALSE);
    if (!m_form.isDispatching() || !IsWindowVisible(m_window))
        return;
    LARGE_INTEGER frequency;
    LARGE_INTEGER time;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&time);
    if (m_lastFrame.QuadPart != 0 && (time.QuadPart - m_lastFrame.QuadPart) * FramesPerSecond < frequency.QuadPart)
        return; // shown by the frame after, or once the handler returns
    m_lastFrame = time;
    // Paints at once without dispatching any other message.
    UpdateWindow(m_window);
}

void FormWindow::addTimer(Control &timer, int interval)
{
    const UINT_PTR id = m_timers.size() + 1;
    m_timers[id] = &timer;
    SetTimer(m_window, id, UINT(interval), nullptr);
}

void FormWindow::addToolTip(HWND child, std::u16string_view text)
{
    std::wstring tip = toWide(text);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_window;
    tool.uId = reinterpret_cast<UINT_PTR>(child);
    tool.lpszText = tip.data();
    SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void FormWindow::keepFont(HFONT font)
{
    m_fonts.push_back(font);
}

void FormWindow::setFocusOrder(std::vector<HWND> order)
{
    m_focusOrder = std::move(order);
    m_focus = m_focusOrder.empty() ? nullptr : m_focusOrder.front();
}

bool FormWindow::translateTab(const MSG &message)
{
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB || m_focusOrder.empty())
        return false;
    // The focus may lie in a part of a control, such as the text field of a combo box.
    HWND focus = GetFocus();
    while (focus && GetParent(focus) != m_window)
        focus = GetParent(focus);
    const auto current = std::find(m_focusOrder.begin(), m_focusOrder.end(), focus);
    if (current == m_focusOrder.end())
        return false;
    const std::size_t count = m_focusOrder.size();
    const std::size_t index = std::size_t(current - m_focusOrder.begin());
    const bool backwards = GetKeyState(VK_SHIFT) < 0;
    SetFocus(m_focusOrder[(index + (backwards ? count - 1 : 1)) % count]);
    return true;
}

void FormWindow::show()
{
    ShowWindow(m_window, SW_SHOWNORMAL);
    UpdateWindow(m_window);
    if (m_focus)
        SetFocus(m_focus);
}

std::optional<double> FormWindow::shownOuterHeightTwips() const
{
    if (!IsWindowVisible(m_window))
        return std::nullopt;
    RECT outer;
    GetWindowRect(m_window, &outer);
    return pixelsToTwips(outer.bottom - outer.top, platform::logicalDpi());
}

void FormWindow::end(int status)
{
    m_status = status;
    ShowWindow(m_window, SW_HIDE);
    PostQuitMessage(status);
}

LRESULT CALLBACK FormWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *self = reinterpret_cast<FormWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT FormWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // the paint covers everything
    case WM_PAINT:
        paint();
        return 0;
    case WM_LBUTTONDOWN:
        m_pressed = windowlessAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        SetCapture(m_window);
        return 0;
    case WM_LBUTTONUP: {
        Control *pressed = std::exchange(m_pressed, nullptr);
        ReleaseCapture();
        Control *released = windowlessAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (pressed && released == pressed)
            m_form.dispatch(*released, Event::Click);
        return 0;
    }
    case WM_CAPTURECHANGED:
        m_pressed = nullptr;
        return 0;
    case WM_TIMER:
        if (const auto timer = m_timers.find(wParam); timer != m_timers.end())
            m_form.dispatch(*timer->second, Event::Timer);
        return 0;
    case WM_COMMAND:
    case WM_DRAWITEM:
        // The child's own peer handles what it reports.
        if (HWND child = message == WM_COMMAND ? reinterpret_cast<HWND>(lParam)
                                               : reinterpret_cast<const DRAWITEMSTRUCT *>(lParam)->hwndItem) {
            if (auto *handler = reinterpret_cast<ChildPeer *>(GetWindowLongPtrW(child, GWLP_USERDATA))) {
                if (message == WM_COMMAND)
                    handler->command(HIWORD(wParam));
                else
                    handler->drawItem(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
                return TRUE;
            }
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(m_window, focus))
                m_focus = focus;
        } else if (m_focus) {
            SetFocus(m_focus);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        if (m_focus)
            SetFocus(m_focus);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(m_status);
        return 0;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

void FormWindow::paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_window, &paint);
    const RECT exposed = paint.rcPaint;
    const int width = exposed.right - exposed.left;
    const int height = exposed.bottom - exposed.top;
    if (width > 0 && height > 0) {
        // Drawn off screen first, so that nothing flickers while the layers go down.
        HDC buffer = CreateCompatibleDC(dc);
        HBITMAP pixels = CreateCompatibleBitmap(dc, width, height);
        HGDIOBJ old = SelectObject(buffer, pixels);
        SetViewportOrgEx(buffer, -exposed.left, -exposed.top, nullptr);

        const FormLayout &layout = m_form.formLayout();
        HBRUSH background = CreateSolidBrush(layout.hasBackColor ? toColorRef(layout.backColor)
                                                                 : GetSysColor(COLOR_BTNFACE));
        FillRect(buffer, &exposed, background);
        DeleteObject(background);
        if (const Win32Picture *picture = Win32Picture::of(m_form.picture())) {
            const Bitmap &bitmap = picture->bitmap();
            const RECT whole{0, 0, bitmap.size().cx, bitmap.size().cy};
            drawBitmap(buffer, bitmap, picture->isTransparent(), whole, whole);
        }
        const auto &controls = m_form.controls();
        for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
            const Control &control = **it;
            if (const auto *image = dynamic_cast<const Image *>(&control))
                paintImage(buffer, *image, exposed);
            else if (control.layout().type == ControlClass::Label)
                paintLabel(buffer, control);
        }

        BitBlt(dc, exposed.left, exposed.top, width, height, buffer, exposed.left, exposed.top, SRCCOPY);
        SelectObject(buffer, old);
        DeleteObject(pixels);
        DeleteDC(buffer);
    }
    EndPaint(m_window, &paint);
}

void FormWindow::paintImage(HDC dc, const Image &image, const RECT &exposed) const
{
    const RECT target = pixelRect(image);
    const LONG width = target.right - target.left;
    const LONG height = target.bottom - target.top;
    RECT visible;
    if (!IntersectRect(&visible, &target, &exposed))
        return;
    if (const Win32Picture *picture = Win32Picture::of(image.Picture.value())) {
        if (!image.stretch()) {
            const Bitmap &bitmap = picture->bitmap();
            const RECT whole{0, 0, bitmap.size().cx, bitmap.size().cy};
            const RECT to{target.left, target.top, target.left + whole.right, target.top + whole.bottom};
            drawBitmap(dc, bitmap, picture->isTransparent(), to, whole);
        } else if (const Bitmap &bitmap = picture->bitmap({width, height}); !bitmap.isNull()) {
            // A stretched picture is decoded at no more than the size of its box.
            // Only the source pixels under the visible part are drawn, so that an
            // enlarged image costs no more than the window it shows through.
            const double scaleX = double(bitmap.size().cx) / width;
            const double scaleY = double(bitmap.size().cy) / height;
            const RECT from{LONG(std::floor((visible.left - target.left) * scaleX)),
                            LONG(std::floor((visible.top - target.top) * scaleY)),
                            LONG(std::ceil((visible.right - target.left) * scaleX)),
                            LONG(std::ceil((visible.bottom - target.top) * scaleY))};
            const RECT to{target.left + LONG(std::lround(from.left / scaleX)),
                          target.top + LONG(std::lround(from.top / scaleY)),
                          target.left + LONG(std::lround(from.right / scaleX)),
                          target.top + LONG(std::lround(from.bottom / scaleY))};
            drawBitmap(dc, bitmap, picture->isTransparent(), to, from);
        }
    }
    if (image.hasBorder()) {
        HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        FrameRect(dc, &target, black);
    }
}

HFONT FormWindow::labelFont(const Control &label) const
{
    HFONT &font = m_labelFonts[&label];
    if (!font)
        font = createFont(label.layout().font, label.layout().caption, platform::logicalDpi());
    return font;
}

void FormWindow::paintLabel(HDC dc, const Control &label) const
{
    const ControlLayout &layout = label.layout();
    RECT rect = pixelRect(label);
    if (layout.hasBackColor) {
        HBRUSH back = CreateSolidBrush(toColorRef(layout.backColor));
        FillRect(dc, &rect, back);
        DeleteObject(back);
    }
    HGDIOBJ old = SelectObject(dc, labelFont(label));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const std::wstring caption = toWide(layout.caption);
    DrawTextW(dc, caption.c_str(), int(caption.size()), &rect, DT_LEFT | DT_TOP | DT_NOPREFIX);
    SelectObject(dc, old);
}

Control *FormWindow::windowlessAt(POINT position) const
{
    for (const auto &control : m_form.controls()) {
        if (!isWindowless(*control))
            continue;
        const RECT rect = pixelRect(*control);
        if (PtInRect(&rect, position))
            return control.get();
    }
    return &m_form;
}

} // namespace forms::win32
