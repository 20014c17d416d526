/*
 * Builds the native side of a form: its window, and a child window for each button, combo box and
 * text box. createPeers makes the FormWindow first, because the children are created inside it,
 * then walks the controls; each new child gets its font before its peer is attached to the
 * control. Timers are handed to the window, and images and labels get no peer here. The focus
 * order comes last, once every child window exists.
 */
#include "buttonpeer.h"
#include "childpeer.h"
#include "combopeer.h"
#include "controlclass.h"
#include "fileread.h"
#include "fonts.h"
#include "form.h"
#include "formwindow.h"
#include "layout.h"
#include "platform.h"
#include "units.h"
#include "widestring.h"

#include <commctrl.h>

#include <map>
#include <string>

namespace forms {

namespace {

// Room for the open list of a combo box below its text field, in pixels.
constexpr int ListHeight = 160;

// A button's window text is its caption; a picture button, which draws no
// text, keeps its name there for screen readers.
std::u16string_view shownText(const ControlLayout &layout)
{
    if (layout.type == ControlClass::TextBox || layout.type == ControlClass::ComboBox)
        return layout.text;
    return layout.type == ControlClass::CommandButton ? accessibleName(layout) : layout.caption;
}

HWND createChild(win32::FormWindow &window, const ControlLayout &layout, const wchar_t *windowClass,
                 DWORD style, DWORD extendedStyle)
{
    // Layouts are in twips, 1440 to the inch: at 96 dpi a button 735 wide and 615 high becomes 49
    // by 41 pixels.
    const Rect rect = twipsToPixels(layout.left, layout.top, layout.width, layout.height,
                                         platform::logicalDpi());
    // For a drop-down combo box the height given at creation includes the open list, so a field 21
    // pixels high is created 181 high; without the extra the list would have no room to open.
    int height = rect.height;
    if (layout.type == ControlClass::ComboBox)
        height += ListHeight;
    HWND child = CreateWindowExW(extendedStyle, windowClass, win32::toWide(shownText(layout)).c_str(),
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect.x, rect.y, rect.width, height, window.handle(), nullptr, GetModuleHandleW(nullptr),
                                 nullptr);
    // Every later child goes below it: the stored order is front to back.
    SetWindowPos(child, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return child;
}

void setFont(win32::FormWindow &window, HWND child, const ControlLayout &layout)
{
    // Joins the shown text and all list items, so that createFont also sees characters that occur
    // only in the list.
    std::u16string text(shownText(layout));
    for (std::u16string_view item : layout.list)
        text += item;
    HFONT font = win32::createFont(layout.font, text, platform::logicalDpi());
    // A control does not own the font that WM_SETFONT gives it, so the window keeps the handle;
    // the font must stay valid as long as the control uses it.
    window.keepFont(font);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

std::unique_ptr<ControlPeer> createButton(Form &form, Control &control, win32::FormWindow &window)
{
    const ControlLayout &layout = control.layout();
    // A picture button shows its picture and no text unless it stores a caption.
    const DWORD style = layout.style == 1 && layout.caption.empty() ? BS_OWNERDRAW : BS_PUSHBUTTON;
    HWND button = createChild(window, layout, WC_BUTTONW, style, 0);
    if (!layout.toolTipText.empty())
        window.addToolTip(button, layout.toolTipText);
    return std::make_unique<win32::ButtonPeer>(form, control, button);
}

std::unique_ptr<ControlPeer> createComboBox(Form &form, Control &control, win32::FormWindow &window)
{
    const ControlLayout &layout = control.layout();
    HWND combo = createChild(window, layout, WC_COMBOBOXW, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 0);
    // Each temporary wide string lives until SendMessageW returns, which is enough because the
    // combo box stores its own copy.
    for (std::u16string_view item : layout.list)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win32::toWide(item).c_str()));
    // Adding items selects none of them, so the text field is set separately; its text need not
    // match an item.
    SetWindowTextW(combo, win32::toWide(layout.text).c_str());
    return std::make_unique<win32::ComboPeer>(form, control, combo);
}

std::unique_ptr<ControlPeer> createTextBox(const Control &control, win32::FormWindow &window)
{
    HWND edit = createChild(window, control.layout(), WC_EDITW, ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    return std::make_unique<win32::ChildPeer>(edit);
}

} // namespace

std::unique_ptr<FormPeer> platform::createPeers(Form &form)
{
    auto window = std::make_unique<win32::FormWindow>(form);
    // Filled in stacking order and read in focus order below, which is why the handles are kept by
    // control.
    std::map<const Control *, HWND> children;

    for (const auto &owned : form.controls()) {
        Control &control = *owned;
        const ControlLayout &layout = control.layout();
        std::unique_ptr<ControlPeer> peer;
        switch (layout.type) {
        case ControlClass::CommandButton:
            peer = createButton(form, control, *window);
            break;
        case ControlClass::ComboBox:
            peer = createComboBox(form, control, *window);
            break;
        case ControlClass::TextBox:
            peer = createTextBox(control, *window);
            break;
        case ControlClass::Timer:
            // A timer that is disabled or has interval 0 starts no window timer here.
            if (layout.enabled && layout.interval > 0)
                window->addTimer(control, layout.interval);
            break;
        case ControlClass::Image:
        case ControlClass::Label:
            break; // painted by the window
        }
        // For a timer, image or label the peer is null, and the cast then gives null too, so the
        // block is skipped.
        if (auto *child = dynamic_cast<win32::ChildPeer *>(peer.get())) {
            setFont(*window, child->window(), layout);
            children[&control] = child->window();
        }
        // Has to follow the font and map steps, since the move empties peer.
        if (peer)
            control.attach(std::move(peer));
    }

    std::vector<HWND> order;
    // at() throws for a control without an entry, so the focus order may name only controls that
    // got a child window above.
    for (const Control *control : form.focusOrder())
        order.push_back(children.at(control));
    window->setFocusOrder(std::move(order));
    return window;
}

// A desktop program reads its files from the local file system.
std::string platform::readFile(std::string_view path, std::uintmax_t maxSize)
{
    return readLocalFile(path, maxSize);
}

double platform::logicalDpi()
{
    // Measured once, at the first call, and kept for the life of the process, so all layouts are
    // scaled by the same value.
    static const double dpi = [] {
        HDC screen = GetDC(nullptr);
        const int perInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return perInch > 0 ? double(perInch) : 96.0;
    }();
    return dpi;
}

} // namespace forms
