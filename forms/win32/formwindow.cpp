#include "formwindow.h"
#include "backend.h"
#include "childpeer.h"
#include "fonts.h"
#include "formaccess.h"
#include "formaccessible.h"
#include "layout.h"
#include "surface.h"
#include "timer.h"
#include "widestring.h"
#include "win32painter.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

namespace forms::win32 {

namespace {

constexpr wchar_t WindowClass[] = L"FormsWindow";
constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Rows of the window painted off screen at a time: enough that a band's set-up
// costs little, few enough that the buffer is small on any screen.
constexpr LONG BandRows = 64;

HWND handleOf(const Control *control)
{
    return static_cast<const ChildPeer *>(control->peer())->window();
}

Point pointOf(LPARAM lParam)
{
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// Whether a key message repeats a key held down.
bool isAutoRepeat(UINT message, LPARAM lParam)
{
    return message == WM_KEYDOWN && (lParam & (1 << 30)) != 0;
}

void registerClass()
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        // The second press of a double-click is one of its own; the window keeps
        // a device context of its own, which a handler's every frame paints
        // through without the system working out what of the window shows.
        windowClass.style = CS_DBLCLKS | CS_OWNDC;
        windowClass.lpfnWndProc = DefWindowProcW; // replaced per window once it is created
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // The program's own icon where its executable carries one.
        windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
        if (!windowClass.hIcon)
            windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
        windowClass.hIconSm = static_cast<HICON>(LoadImageW(windowClass.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON,
            GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
        windowClass.lpszClassName = WindowClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

} // namespace

FormWindow::FormWindow(Form &form, const WindowRequest &request)
    : m_form(form)
{
    registerClass();
    RECT outer{0, 0, LONG(request.clientSize.width), LONG(request.clientSize.height)};
    AdjustWindowRectEx(&outer, WindowStyle, FALSE, 0);
    // StartUpPosition 3 and every other: the system places the window.
    m_window = CreateWindowExW(0, WindowClass, toWide(request.caption).c_str(), WindowStyle, CW_USEDEFAULT,
                               CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FormWindow::windowProc));
}

FormWindow::~FormWindow()
{
    // The children go with the window; their fonts only after them.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
    for (HFONT font : m_fonts)
        DeleteObject(font);
    for (const auto &[key, font] : m_textFonts)
        DeleteObject(font);
}

void FormWindow::addTimer(Timer &timer, int interval)
{
    const UINT_PTR id = m_timers.size() + 1;
    m_timers[id] = &timer;
    SetTimer(m_window, id, UINT(interval), nullptr);
}

void FormWindow::addToolTip(HWND child, std::u16string_view text)
{
    // The hints' window comes with the first hint: every window adds to the
    // start-up, and a form without hints needs none.
    if (!m_toolTip) {
        m_toolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_window, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
    }
    std::wstring tip = toWide(text);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_window;
    tool.uId = reinterpret_cast<UINT_PTR>(child);
    tool.lpszText = tip.data();
    SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // One font shows every hint, as the hints share one window; the system's
    // font for hints has no Chinese glyphs on a Western system.
    m_toolTipGlyphs += text;
    HFONT font = createFont(nullptr, m_toolTipGlyphs, backend().logicalDpi());
    keepFont(font);
    SendMessageW(m_toolTip, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void FormWindow::keepFont(HFONT font)
{
    m_fonts.push_back(font);
}

HFONT FormWindow::fontFor(const Font *font, std::u16string_view text) const
{
    HFONT &made = m_textFonts[{font, std::u16string(text)}];
    if (!made)
        made = createFont(font, text, backend().logicalDpi());
    return made;
}

void FormWindow::setFocusOrder(const std::vector<Control *> &order)
{
    m_focusOrder = order;
    m_focus = order.empty() ? nullptr : handleOf(order.front());
}

bool FormWindow::translateTab(const MSG &message)
{
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB)
        return false;
    // The focus may lie in a part of a control, such as the text field of a combo box.
    HWND focus = GetFocus();
    while (focus && GetParent(focus) != m_window)
        focus = GetParent(focus);
    const auto current = std::find_if(m_focusOrder.begin(), m_focusOrder.end(),
                                      [focus](const Control *control) { return handleOf(control) == focus; });
    if (current == m_focusOrder.end())
        return false;
    if (const Control *to = m_form.nextInFocusOrder(*current, GetKeyState(VK_SHIFT) < 0))
        SetFocus(handleOf(to));
    return true;
}

void FormWindow::show()
{
    ShowWindow(m_window, SW_SHOWNORMAL);
    UpdateWindow(m_window);
    if (m_focus)
        SetFocus(m_focus);
}

std::optional<double> FormWindow::shownOuterHeight() const
{
    if (!IsWindowVisible(m_window))
        return std::nullopt;
    RECT outer;
    GetWindowRect(m_window, &outer);
    return int(outer.bottom - outer.top);
}

Size FormWindow::textSize(std::u16string_view text, const Font *font) const
{
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, fontFor(font, text));
    RECT area{};
    const std::wstring wide = toWide(text);
    DrawTextW(screen, wide.c_str(), int(wide.size()), &area, DT_CALCRECT | DT_NOPREFIX);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return {int(area.right - area.left), int(area.bottom - area.top)};
}

bool FormWindow::isShown() const
{
    return m_shown;
}

void FormWindow::invalidate(const Rect &rect)
{
    const RECT area{rect.x, rect.y, rect.right(), rect.bottom()};
    InvalidateRect(m_window, &area, FALSE);
}

void FormWindow::repaintNow(const std::vector<Rect> &rects)
{
    // Painted at once, straight onto the window, without dispatching any other
    // message: invalidating the area and asking for a paint costs three round
    // trips to the window system under the compatibility layer, at every
    // frame a running handler shows.
    Rect united;
    for (const Rect &rect : rects)
        united = united.united(rect);
    RECT client{};
    GetClientRect(m_window, &client);
    RECT area{united.x, united.y, united.right(), united.bottom()};
    if (!IntersectRect(&area, &area, &client))
        return;
    HDC dc = GetDC(m_window);
    paintArea(dc, area);
    ReleaseDC(m_window, dc);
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
    case WM_WINDOWPOSCHANGED:
        // Noted as it changes: a handler's every store asks, and asking the
        // system costs more than the store itself under the compatibility layer.
        if (const auto *position = reinterpret_cast<const WINDOWPOS *>(lParam); position->flags & SWP_SHOWWINDOW)
            m_shown = true;
        else if (position->flags & SWP_HIDEWINDOW)
            m_shown = false;
        break; // the system's own handling sends the size and the position
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The surface counts the presses of a double-click itself.
        SetCapture(m_window);
        FormAccess::surface(m_form)->press(pointOf(lParam), std::int64_t(DWORD(GetMessageTime())));
        return 0;
    case WM_LBUTTONUP:
        // Giving the mouse back is no loss of it: the press still counts.
        m_releasing = true;
        ReleaseCapture();
        m_releasing = false;
        FormAccess::surface(m_form)->release(pointOf(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        if (!m_releasing)
            FormAccess::surface(m_form)->cancelPress();
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (wParam == VK_SPACE) {
            Surface &surface = *FormAccess::surface(m_form);
            const bool repeat = isAutoRepeat(message, lParam);
            if (message == WM_KEYDOWN ? surface.spacePressed(repeat) : surface.spaceReleased(repeat))
                return 0;
        }
        break;
    case WM_TIMER:
        if (const auto timer = m_timers.find(wParam); timer != m_timers.end())
            timer->second->tick();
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
    case WM_GETOBJECT:
        // The windowless controls have no window of their own for assistive technology to find.
        if (LONG(lParam) == OBJID_CLIENT)
            return AccessibleObject::objectResult<FormAccessible>(m_window, wParam, m_form, m_window);
        break;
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
    paintArea(dc, paint.rcPaint);
    EndPaint(m_window, &paint);
}

void FormWindow::paintArea(HDC dc, const RECT &area)
{
    // Drawn off screen first, so that nothing flickers while the layers go
    // down; a band of rows at a time, so that the buffer stays small however
    // large the window grows.
    const int width = area.right - area.left;
    if (width <= 0 || area.bottom <= area.top)
        return;
    HDC buffer = m_buffer.prepare(dc, {width, std::min(BandRows, LONG(area.bottom - area.top))});
    if (!buffer)
        return;
    for (LONG top = area.top; top < area.bottom; top += BandRows) {
        const int height = int(std::min(BandRows, area.bottom - top));
        SetViewportOrgEx(buffer, -area.left, -top, nullptr);
        {
            Win32Painter painter(buffer, *this);
            FormAccess::surface(m_form)->paint(painter, {int(area.left), int(top), width, height});
        }
        BitBlt(dc, area.left, top, width, height, buffer, area.left, top, SRCCOPY);
    }
}

} // namespace forms::win32
