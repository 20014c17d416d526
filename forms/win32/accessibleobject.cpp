#include "accessibleobject.h"
#include "accessibilitylibrary.h"

namespace forms::win32 {

// Interfaces are named by __uuidof, as the header declares IID_IAccessible
// for a function of the library, not for the interface's id.
IAccessible *AccessibleObject::standardObject(HWND window)
{
    IAccessible *standard = nullptr;
    if (FAILED(AccessibilityLibrary::createStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void **>(&standard))))
        return nullptr;
    return standard;
}

// A client that asks again gets a new object; this one lives while it is held.
LRESULT AccessibleObject::resultFor(AccessibleObject *object, WPARAM flags)
{
    const LRESULT result = AccessibilityLibrary::lresultFromObject(__uuidof(IAccessible), flags, object);
    object->Release();
    return result;
}

AccessibleObject::AccessibleObject(IAccessible *standard)
    : m_standard(standard)
{
}

AccessibleObject::~AccessibleObject()
{
    m_standard->Release();
}

HRESULT AccessibleObject::QueryInterface(REFIID iid, void **object)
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

ULONG AccessibleObject::AddRef()
{
    return ULONG(InterlockedIncrement(&m_references));
}

ULONG AccessibleObject::Release()
{
    const LONG references = InterlockedDecrement(&m_references);
    if (references == 0)
        delete this;
    return ULONG(references);
}

// Clients call the interface directly; there is no type library to script it by.
HRESULT AccessibleObject::GetTypeInfoCount(UINT *count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT AccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo **info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT AccessibleObject::GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *)
{
    return E_NOTIMPL;
}

HRESULT AccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *, UINT *)
{
    return E_NOTIMPL;
}

} // namespace forms::win32
