#include "childaccessible.h"

#include <new>

namespace forms::win32 {

// Interfaces are named by __uuidof: the import library of oleacc takes
// IID_IAccessible for a function of the DLL, not for the interface's id.
LRESULT ChildAccessible::objectResult(HWND window, WPARAM flags, std::u16string_view name,
                                      std::u16string_view description)
{
    IAccessible *standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void **>(&standard))))
        return 0; // the system answers with its own object
    auto *accessible = new (std::nothrow) ChildAccessible(standard, name, description);
    if (!accessible) {
        standard->Release();
        return 0;
    }
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), flags, accessible);
    accessible->Release();
    return result;
}

ChildAccessible::ChildAccessible(IAccessible *standard, std::u16string_view name, std::u16string_view description)
    : m_standard(standard), m_name(name), m_description(description)
{
}

ChildAccessible::~ChildAccessible()
{
    m_standard->Release();
}

HRESULT ChildAccessible::QueryInterface(REFIID iid, void **object)
{
    if (!object)
        return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible *>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ChildAccessible::AddRef()
{
    return ULONG(InterlockedIncrement(&m_references));
}

ULONG ChildAccessible::Release()
{
    const LONG references = InterlockedDecrement(&m_references);
    if (references == 0)
        delete this;
    return ULONG(references);
}

HRESULT ChildAccessible::GetTypeInfoCount(UINT *count)
{
    return m_standard->GetTypeInfoCount(count);
}

HRESULT ChildAccessible::GetTypeInfo(UINT index, LCID locale, ITypeInfo **info)
{
    return m_standard->GetTypeInfo(index, locale, info);
}

HRESULT ChildAccessible::GetIDsOfNames(REFIID iid, LPOLESTR *names, UINT count, LCID locale, DISPID *ids)
{
    return m_standard->GetIDsOfNames(iid, names, count, locale, ids);
}

HRESULT ChildAccessible::Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS *parameters,
                                VARIANT *result, EXCEPINFO *exception, UINT *argumentError)
{
    return m_standard->Invoke(id, iid, locale, flags, parameters, result, exception, argumentError);
}

HRESULT ChildAccessible::get_accParent(IDispatch **parent)
{
    return m_standard->get_accParent(parent);
}

HRESULT ChildAccessible::get_accChildCount(long *count)
{
    return m_standard->get_accChildCount(count);
}

HRESULT ChildAccessible::get_accChild(VARIANT child, IDispatch **object)
{
    return m_standard->get_accChild(child, object);
}

HRESULT ChildAccessible::ownText(const VARIANT &child, const std::u16string &text, BSTR *result,
                                 TextGetter get) const
{
    if (!result)
        return E_POINTER;
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
        return (m_standard->*get)(child, result);
    if (text.empty()) {
        *result = nullptr;
        return S_FALSE;
    }
    *result = SysAllocStringLen(reinterpret_cast<const OLECHAR *>(text.data()), UINT(text.size()));
    return *result ? S_OK : E_OUTOFMEMORY;
}

HRESULT ChildAccessible::get_accName(VARIANT child, BSTR *name)
{
    return ownText(child, m_name, name, &IAccessible::get_accName);
}

HRESULT ChildAccessible::get_accValue(VARIANT child, BSTR *value)
{
    return m_standard->get_accValue(child, value);
}

HRESULT ChildAccessible::get_accDescription(VARIANT child, BSTR *description)
{
    return ownText(child, m_description, description, &IAccessible::get_accDescription);
}

HRESULT ChildAccessible::get_accRole(VARIANT child, VARIANT *role)
{
    return m_standard->get_accRole(child, role);
}

HRESULT ChildAccessible::get_accState(VARIANT child, VARIANT *state)
{
    return m_standard->get_accState(child, state);
}

HRESULT ChildAccessible::get_accHelp(VARIANT child, BSTR *help)
{
    return m_standard->get_accHelp(child, help);
}

HRESULT ChildAccessible::get_accHelpTopic(BSTR *helpFile, VARIANT child, long *topic)
{
    return m_standard->get_accHelpTopic(helpFile, child, topic);
}

HRESULT ChildAccessible::get_accKeyboardShortcut(VARIANT child, BSTR *shortcut)
{
    return m_standard->get_accKeyboardShortcut(child, shortcut);
}

HRESULT ChildAccessible::get_accFocus(VARIANT *child)
{
    return m_standard->get_accFocus(child);
}

HRESULT ChildAccessible::get_accSelection(VARIANT *children)
{
    return m_standard->get_accSelection(children);
}

HRESULT ChildAccessible::get_accDefaultAction(VARIANT child, BSTR *action)
{
    return m_standard->get_accDefaultAction(child, action);
}

HRESULT ChildAccessible::accSelect(long flags, VARIANT child)
{
    return m_standard->accSelect(flags, child);
}

HRESULT ChildAccessible::accLocation(long *left, long *top, long *width, long *height, VARIANT child)
{
    return m_standard->accLocation(left, top, width, height, child);
}

HRESULT ChildAccessible::accNavigate(long direction, VARIANT start, VARIANT *end)
{
    return m_standard->accNavigate(direction, start, end);
}

HRESULT ChildAccessible::accHitTest(long left, long top, VARIANT *child)
{
    return m_standard->accHitTest(left, top, child);
}

HRESULT ChildAccessible::accDoDefaultAction(VARIANT child)
{
    return m_standard->accDoDefaultAction(child);
}

HRESULT ChildAccessible::put_accName(VARIANT child, BSTR name)
{
    return m_standard->put_accName(child, name);
}

HRESULT ChildAccessible::put_accValue(VARIANT child, BSTR value)
{
    return m_standard->put_accValue(child, value);
}

} // namespace forms::win32
