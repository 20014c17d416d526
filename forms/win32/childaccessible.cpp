/*
 * Answers accessibility queries about a control by passing them to the system's standard object,
 * except for the control's name and description. Those two go through ownText, which gives the
 * stored text for the control itself and asks the standard object about anything else. Child ids
 * are passed on unchanged throughout, so an id that one method returns means the same to the
 * others.
 */
#include "childaccessible.h"
#include "accessibilitylibrary.h"

namespace forms::win32 {

// The texts are copied into strings, so the views need not outlive the call.
ChildAccessible::ChildAccessible(IAccessible *standard, std::u16string_view name, std::u16string_view description)
    : AccessibleObject(standard), m_name(name), m_description(description)
{
}

HRESULT ChildAccessible::get_accParent(IDispatch **parent)
{
    return standard()->get_accParent(parent);
}

HRESULT ChildAccessible::get_accChildCount(long *count)
{
    return standard()->get_accChildCount(count);
}

HRESULT ChildAccessible::get_accChild(VARIANT child, IDispatch **object)
{
    return standard()->get_accChild(child, object);
}

// The getter comes as a pointer to member and is called on the standard object, which lets name
// and description share the same rules for child ids, empty text and failure.
HRESULT ChildAccessible::ownText(const VARIANT &child, const std::u16string &text, BSTR *result,
                                 TextGetter get) const
{
    if (!result)
        return E_POINTER;
    // The control itself is meant only by a VT_I4 holding CHILDID_SELF; a variant of another type
    // goes to the standard object to be judged there, even if its value is zero.
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
        return (standard()->*get)(child, result);
    // An empty text is reported as no text, by a null string and S_FALSE. It does not fall back on
    // the standard object, which might offer the window text as a name.
    if (text.empty()) {
        *result = nullptr;
        return S_FALSE;
    }
    *result = AccessibilityLibrary::allocString(text);
    // By COM convention the caller frees the string. Empty text has already returned above, so
    // null here means that the allocation failed.
    return *result ? S_OK : E_OUTOFMEMORY;
}

HRESULT ChildAccessible::get_accName(VARIANT child, BSTR *name)
{
    return ownText(child, m_name, name, &IAccessible::get_accName);
}

HRESULT ChildAccessible::get_accValue(VARIANT child, BSTR *value)
{
    return standard()->get_accValue(child, value);
}

HRESULT ChildAccessible::get_accDescription(VARIANT child, BSTR *description)
{
    return ownText(child, m_description, description, &IAccessible::get_accDescription);
}

HRESULT ChildAccessible::get_accRole(VARIANT child, VARIANT *role)
{
    return standard()->get_accRole(child, role);
}

HRESULT ChildAccessible::get_accState(VARIANT child, VARIANT *state)
{
    return standard()->get_accState(child, state);
}

HRESULT ChildAccessible::get_accHelp(VARIANT child, BSTR *help)
{
    return standard()->get_accHelp(child, help);
}

HRESULT ChildAccessible::get_accHelpTopic(BSTR *helpFile, VARIANT child, long *topic)
{
    return standard()->get_accHelpTopic(helpFile, child, topic);
}

HRESULT ChildAccessible::get_accKeyboardShortcut(VARIANT child, BSTR *shortcut)
{
    return standard()->get_accKeyboardShortcut(child, shortcut);
}

HRESULT ChildAccessible::get_accFocus(VARIANT *child)
{
    return standard()->get_accFocus(child);
}

HRESULT ChildAccessible::get_accSelection(VARIANT *children)
{
    return standard()->get_accSelection(children);
}

HRESULT ChildAccessible::get_accDefaultAction(VARIANT child, BSTR *action)
{
    return standard()->get_accDefaultAction(child, action);
}

HRESULT ChildAccessible::accSelect(long flags, VARIANT child)
{
    return standard()->accSelect(flags, child);
}

HRESULT ChildAccessible::accLocation(long *left, long *top, long *width, long *height, VARIANT child)
{
    return standard()->accLocation(left, top, width, height, child);
}

HRESULT ChildAccessible::accNavigate(long direction, VARIANT start, VARIANT *end)
{
    return standard()->accNavigate(direction, start, end);
}

HRESULT ChildAccessible::accHitTest(long left, long top, VARIANT *child)
{
    return standard()->accHitTest(left, top, child);
}

HRESULT ChildAccessible::accDoDefaultAction(VARIANT child)
{
    return standard()->accDoDefaultAction(child);
}

// The new name goes to the standard object alone: m_name stays as it was, and get_accName for the
// control itself still answers with it.
HRESULT ChildAccessible::put_accName(VARIANT child, BSTR name)
{
    return standard()->put_accName(child, name);
}

HRESULT ChildAccessible::put_accValue(VARIANT child, BSTR value)
{
    return standard()->put_accValue(child, value);
}

} // namespace forms::win32
