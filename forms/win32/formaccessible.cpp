/*
 * Answers assistive technology about a form window's client area, handing on to the standard
 * object much of what concerns the window itself. Clients name a part by number: 0 is the window,
 * then come the child windows in z-order, then the windowless controls in the surface's order. No
 * numbering is kept: partOf turns a number into a part afresh at each call, and idOf and
 * accHitTest go the other way, so all three must count alike. partOf names nothing once the window
 * or the surface is gone, which keeps late calls off the form.
 */
#include "formaccessible.h"
#include "accessibilitylibrary.h"
#include "control.h"
#include "controlclass.h"
#include "form.h"
#include "formaccess.h"
#include "layout.h"
#include "report.h"
#include "surface.h"
#include "text.h"
#include "userlanguage.h"

#include <algorithm>
#include <iterator>

namespace forms::win32 {

namespace {

// What VariantInit does, without loading the automation library for it.
void initVariant(VARIANT *variant)
{
    V_VT(variant) = VT_EMPTY;
}

// What a client is told a control of a role is.
long systemRole(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Window:
        return ROLE_SYSTEM_WINDOW;
    case AccessibleRole::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::ComboBox:
        return ROLE_SYSTEM_COMBOBOX;
    case AccessibleRole::EditableText:
        return ROLE_SYSTEM_TEXT;
    case AccessibleRole::Graphic:
        return ROLE_SYSTEM_GRAPHIC;
    case AccessibleRole::StaticText:
        return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::None:
        break;
    }
    // No control without a role has a place among the children.
    return ROLE_SYSTEM_CLIENT;
}

void setChildId(VARIANT *variant, long id)
{
    variant->vt = VT_I4;
    variant->lVal = id;
}

// A child window's own object, whatever answers for it.
HRESULT windowObject(HWND window, IDispatch **object)
{
    // IDispatch is what both get_accChild and a VT_DISPATCH variant hand out; the reference
    // obtained passes to the client, which releases it.
    return AccessibilityLibrary::accessibleObjectFromWindow(window, DWORD(OBJID_WINDOW), __uuidof(IDispatch),
                                      reinterpret_cast<void **>(object));
}

} // namespace

FormAccessible::FormAccessible(IAccessible *standard, Form &form, HWND window)
    : AccessibleObject(standard), m_form(form), m_window(window)
{
}

HRESULT FormAccessible::get_accParent(IDispatch **parent)
{
    return standard()->get_accParent(parent);
}

HRESULT FormAccessible::get_accChildCount(long *count)
{
    if (!count)
        return E_POINTER;
    *count = childCount();
    return S_OK;
}

HRESULT FormAccessible::get_accChild(VARIANT child, IDispatch **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    const Part part = partOf(child);
    switch (part.kind) {
    case Part::Window:
        return windowObject(part.window, object);
    case Part::Windowless:
        return S_FALSE; // a simple element, reached through this object by its id
    case Part::Self:
    case Part::None:
        break;
    }
    return E_INVALIDARG;
}

HRESULT FormAccessible::get_accName(VARIANT child, BSTR *name)
{
    const Part part = partOf(child);
    if (!name || part.kind != Part::Windowless)
        return textOf(child, name, &IAccessible::get_accName);
    const std::u16string_view text = accessibleName(part.control->layout());
    *name = AccessibilityLibrary::allocString(text);
    return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT FormAccessible::get_accValue(VARIANT child, BSTR *value)
{
    return textOf(child, value, &IAccessible::get_accValue);
}

HRESULT FormAccessible::get_accDescription(VARIANT child, BSTR *description)
{
    return textOf(child, description, &IAccessible::get_accDescription);
}

HRESULT FormAccessible::get_accRole(VARIANT child, VARIANT *role)
{
    if (!role)
        return E_POINTER;
    initVariant(role);
    const Part part = partOf(child);
    switch (part.kind) {
    case Part::Self:
        return standard()->get_accRole(child, role);
    case Part::Windowless:
        setChildId(role, systemRole(classInfo(part.control->layout().type).role));
        return S_OK;
    // A child window answers for itself through the object that get_accChild returns, so its id is
    // refused here like an unknown one.
    case Part::Window:
    case Part::None:
        break;
    }
    return E_INVALIDARG;
}

HRESULT FormAccessible::get_accState(VARIANT child, VARIANT *state)
{
    if (!state)
        return E_POINTER;
    initVariant(state);
    const Part part = partOf(child);
    switch (part.kind) {
    case Part::Self:
        return standard()->get_accState(child, state);
    case Part::Windowless: {
        long flags = STATE_SYSTEM_READONLY;
        // Sight is judged against the client area's present size. The surface needs no null test,
        // as partOf gives Windowless only while there is one.
        RECT client;
        GetClientRect(m_window, &client);
        if (!FormAccess::surface(m_form)->isInSight(*part.control, {int(client.right), int(client.bottom)}))
            flags |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
        setChildId(state, flags);
        return S_OK;
    }
    case Part::Window:
    case Part::None:
        break;
    }
    return E_INVALIDARG;
}

HRESULT FormAccessible::get_accHelp(VARIANT child, BSTR *help)
{
    return textOf(child, help, &IAccessible::get_accHelp);
}

HRESULT FormAccessible::get_accHelpTopic(BSTR *helpFile, VARIANT child, long *topic)
{
    if (!helpFile || !topic)
        return E_POINTER;
    *helpFile = nullptr;
    *topic = -1;
    const Part part = partOf(child);
    if (part.kind == Part::Self)
        return standard()->get_accHelpTopic(helpFile, child, topic);
    return part.kind == Part::Windowless ? S_FALSE : E_INVALIDARG;
}

HRESULT FormAccessible::get_accKeyboardShortcut(VARIANT child, BSTR *shortcut)
{
    return textOf(child, shortcut, &IAccessible::get_accKeyboardShortcut);
}

HRESULT FormAccessible::get_accFocus(VARIANT *child)
{
    if (!child)
        return E_POINTER;
    initVariant(child);
    if (!isConnected())
        return RPC_E_DISCONNECTED;
    // GetFocus sees only windows of the calling thread's queue; with the focus in another program
    // it gives null, which ends as S_FALSE below.
    HWND focus = GetFocus();
    if (focus == m_window) {
        setChildId(child, CHILDID_SELF);
        return S_OK;
    }
    // The focus may lie in a part of a control, such as the text field of a combo box.
    while (focus && GetParent(focus) != m_window)
        focus = GetParent(focus);
    // The climb stops at a direct child of the window or at null, and null has no id.
    const long id = focus ? idOf(focus) : 0;
    return id ? childVariant(id, child) : S_FALSE;
}

// Nothing in the client area is selected; a list's choice is the list's own.
HRESULT FormAccessible::get_accSelection(VARIANT *children)
{
    if (!children)
        return E_POINTER;
    initVariant(children);
    return S_FALSE;
}

HRESULT FormAccessible::get_accDefaultAction(VARIANT child, BSTR *action)
{
    // partOf comes before the question to the form, since it gives Self only while the window
    // lives. accDoDefaultAction makes the same test, so the action named here is the one done
    // there.
    if (action && partOf(child).kind == Part::Self && m_form.isClickableFromKeyboard()) {
        *action = AccessibilityLibrary::allocString(fromUtf8(clickAction(userLanguage())));
        return *action ? S_OK : E_OUTOFMEMORY;
    }
    return textOf(child, action, &IAccessible::get_accDefaultAction);
}

HRESULT FormAccessible::accSelect(long flags, VARIANT child)
{
    switch (partOf(child).kind) {
    case Part::Self:
        return standard()->accSelect(flags, child);
    case Part::Windowless:
        return DISP_E_MEMBERNOTFOUND; // a picture or a label takes no focus
    case Part::Window:
    case Part::None:
        break;
    }
    return E_INVALIDARG;
}

HRESULT FormAccessible::accLocation(long *left, long *top, long *width, long *height, VARIANT child)
{
    if (!left || !top || !width || !height)
        return E_POINTER;
    *left = *top = *width = *height = 0;
    const Part part = partOf(child);
    switch (part.kind) {
    case Part::Self:
        return standard()->accLocation(left, top, width, height, child);
    case Part::Windowless: {
        const RECT rect = screenRect(*part.control);
        *left = rect.left;
        *top = rect.top;
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
        return S_OK;
    }
    case Part::Window:
    case Part::None:
        break;
    }
    return E_INVALIDARG;
}

// From the window to its first or last child, and from a child to the next or
// previous one; the window's own neighbours are the standard object's.
HRESULT FormAccessible::accNavigate(long direction, VARIANT start, VARIANT *end)
{
    if (!end)
        return E_POINTER;
    initVariant(end);
    const Part part = partOf(start);
    if (part.kind == Part::None)
        return E_INVALIDARG;
    const long count = childCount();
    long target = 0;
    if (part.kind == Part::Self) {
        if (direction == NAVDIR_FIRSTCHILD)
            target = 1;
        else if (direction == NAVDIR_LASTCHILD)
            target = count;
        else
            return standard()->accNavigate(direction, start, end);
    } else if (direction == NAVDIR_NEXT) {
        // Steps of one id cross from the child windows into the windowless controls without a
        // break. With two windows and three controls the count is 5: next from 2 gives 3, the
        // first control, while next from 5 gives 6 and previous from 1 gives 0, both out of range.
        target = start.lVal + 1;
    } else if (direction == NAVDIR_PREVIOUS) {
        target = start.lVal - 1;
    }
    // The target is still 0 for the spatial directions from a child, and for the last child of a
    // childless window, so those end here too.
    if (target < 1 || target > count)
        return S_FALSE;
    return childVariant(target, end);
}

HRESULT FormAccessible::accHitTest(long left, long top, VARIANT *child)
{
    if (!child)
        return E_POINTER;
    initVariant(child);
    if (!isConnected())
        return RPC_E_DISCONNECTED;
    POINT point{left, top};
    ScreenToClient(m_window, &point);
    RECT client;
    GetClientRect(m_window, &client);
    if (!PtInRect(&client, point))
        return S_FALSE;

    // Child windows lie in front of everything the window paints.
    HWND found = ChildWindowFromPointEx(m_window, point, CWP_SKIPINVISIBLE);
    // ChildWindowFromPointEx returns the window itself where no child lies, so that result counts
    // as none and the surface is asked next.
    long id = found && found != m_window ? idOf(found) : 0;
    if (!id) {
        const Surface &surface = *FormAccess::surface(m_form);
        const Control &hit = surface.controlAt({int(point.x), int(point.y)});
        const std::vector<Control *> &windowless = surface.windowless();
        const auto index = std::find(windowless.begin(), windowless.end(), &hit) - windowless.begin();
        // A hit outside the windowless list leaves the index at the list's size, and the id stays
        // 0. Otherwise this is partOf's sum reversed: with two child windows, the control at index
        // 1 gets 2 + 1 + 1 = 4, and partOf takes 4 to index 3, less the two windows, which is 1
        // again.
        if (index < std::ssize(windowless))
            id = long(childWindows().size()) + long(index) + 1;
    }
    if (!id) {
        setChildId(child, CHILDID_SELF); // the window, where no control lies
        return S_OK;
    }
    return childVariant(id, child);
}

HRESULT FormAccessible::accDoDefaultAction(VARIANT child)
{
    switch (partOf(child).kind) {
    case Part::Self:
        if (!m_form.isClickableFromKeyboard())
            return standard()->accDoDefaultAction(child);
        FormAccess::dispatch(m_form, m_form, Event::Click);
        return S_OK;
    case Part::Windowless:
        return DISP_E_MEMBERNOTFOUND;
    case Part::Window:
    case Part::None:
        break;
    }
    return E_INVALIDARG;
}

// Names and values are the programs' to set, not a client's.
HRESULT FormAccessible::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

HRESULT FormAccessible::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

// The window is tested first: once it is destroyed the form may be gone as well, and the && then
// keeps m_form from being read.
bool FormAccessible::isConnected() const
{
    // The form takes its surface away, then its window, as it goes.
    return IsWindow(m_window) && FormAccess::surface(m_form);
}

// Topmost first: the stored order of the controls, front to back.
std::vector<HWND> FormAccessible::childWindows() const
{
    // The walk takes direct children alone, hidden ones included, so hiding a control leaves the
    // ids as they are, while a change in z-order renumbers them.
    std::vector<HWND> windows;
    for (HWND child = GetWindow(m_window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        windows.push_back(child);
    return windows;
}

long FormAccessible::idOf(HWND window) const
{
    const std::vector<HWND> windows = childWindows();
    const auto found = std::find(windows.begin(), windows.end(), window);
    // Ids begin at 1, which leaves 0 for not found; 0 is also CHILDID_SELF, so callers test for it
    // before using the id.
    return found == windows.end() ? 0 : long(found - windows.begin()) + 1;
}

long FormAccessible::childCount() const
{
    if (!isConnected())
        return 0;
    return long(childWindows().size() + FormAccess::surface(m_form)->windowless().size());
}

FormAccessible::Part FormAccessible::partOf(const VARIANT &child) const
{
    // Only a plain VT_I4 id is understood; a variant of another type names no part.
    if (child.vt != VT_I4 || !isConnected())
        return {};
    if (child.lVal == CHILDID_SELF)
        return {Part::Self};
    if (child.lVal < 0)
        return {};
    const std::size_t index = std::size_t(child.lVal) - 1;
    const std::vector<HWND> windows = childWindows();
    if (index < windows.size())
        return {Part::Window, windows[index]};
    const std::vector<Control *> &windowless = FormAccess::surface(m_form)->windowless();
    // Neither subtraction can wrap: zero and negative ids have returned above, and the index is at
    // least windows.size() here. With two windows, id 3 gives index 2 and so the first windowless
    // control.
    if (index - windows.size() < windowless.size())
        return {Part::Windowless, nullptr, windowless[index - windows.size()]};
    return {};
}

HRESULT FormAccessible::childVariant(long id, VARIANT *result) const
{
    VARIANT child;
    setChildId(&child, id);
    const Part part = partOf(child);
    // An id that is not a child window's goes back as a plain number without a range check, so
    // callers pass only ids they know to be in range.
    if (part.kind != Part::Window) {
        *result = child;
        return S_OK;
    }
    IDispatch *object = nullptr;
    const HRESULT found = windowObject(part.window, &object);
    // The result is written only on success; on failure the VT_EMPTY set by the callers stands,
    // and the client has nothing to release.
    if (FAILED(found))
        return found;
    result->vt = VT_DISPATCH;
    result->pdispVal = object;
    return S_OK;
}

// The getter is a pointer to an IAccessible method, so one body serves all the text properties. It
// is called on the standard object, not on this one, whose own getters would come straight back
// here.
HRESULT FormAccessible::textOf(const VARIANT &child, BSTR *text, TextGetter get) const
{
    if (!text)
        return E_POINTER;
    *text = nullptr;
    switch (partOf(child).kind) {
    case Part::Self:
        return (standard()->*get)(child, text);
    case Part::Windowless:
        // A picture or a label has a name alone: no value, description,
        // help, shortcut or action.
        return S_FALSE;
    case Part::Window:
    case Part::None:
        break;
    }
    return E_INVALIDARG;
}

RECT FormAccessible::screenRect(const Control &control) const
{
    // Only the corner is converted, as client and screen coordinates differ by a shift; the size
    // carries over. The surface must exist, which accLocation makes sure of through partOf.
    const Rect rect = FormAccess::surface(m_form)->rectOf(control);
    POINT origin{rect.x, rect.y};
    ClientToScreen(m_window, &origin);
    return {origin.x, origin.y, origin.x + rect.width, origin.y + rect.height};
}

} // namespace forms::win32
