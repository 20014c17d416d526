#ifndef FORMS_WIN32_FORMACCESSIBLE_H
#define FORMS_WIN32_FORMACCESSIBLE_H

#include "accessibleobject.h"

#include <vector>

namespace forms {
class Control;
class Form;
} // namespace forms

namespace forms::win32 {

// The client area of a form window as assistive technology sees it: the child
// windows of the windowed controls, then one simple element for each
// windowless control, front to back. The window itself answers as the
// system's standard object does, but for its children and, on a window that
// is clicked from the keyboard, its default action.
class FormAccessible final : public AccessibleObject
{
public:
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long *count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *helpFile, VARIANT child, long *topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long *left, long *top, long *width, long *height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT *end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT *child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    // What a child id names: the window itself, a child window, a windowless
    // control, or nothing.
    struct Part
    {
        enum Kind { Self, Window, Windowless, None } kind = None;
        HWND window = nullptr;
        const Control *control = nullptr;
    };

    friend class AccessibleObject;
    FormAccessible(IAccessible *standard, Form &form, HWND window);

    // False once the window is gone, when the object outlives it in a client.
    bool isConnected() const;
    std::vector<HWND> childWindows() const;
    // The id of a child window, 0 for none.
    long idOf(HWND window) const;
    long childCount() const;
    Part partOf(const VARIANT &child) const;
    // A child by id as a client takes it: a child window's own object, or the id.
    HRESULT childVariant(long id, VARIANT *result) const;
    // A text of the window itself, from the standard object, or of a windowless control.
    using TextGetter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR *);
    HRESULT textOf(const VARIANT &child, BSTR *text, TextGetter get) const;
    RECT screenRect(const Control &control) const;

    Form &m_form;
    HWND m_window;
};

} // namespace forms::win32

#endif
