/*
 * Finds functions of two system libraries at run time and calls through to them. The first call of
 * a static method makes the single instance, whose constructor loads the libraries and fills the
 * pointers. A pointer stays null where its library or function is not found, and the method then
 * returns its own failure value.
 */
#include "accessibilitylibrary.h"

#include <string>

namespace forms::win32 {

namespace {

// The caller names Function, and nothing checks it against the function found: a wrong type would
// show only in the call.
template <class Function>
Function resolve(HMODULE library, const char *name)
{
    // The functions' own types, as the library's header declares them.
    return library ? reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(library, name))) : nullptr;
}

// By its full path in the system's folder, never from the program's own.
HMODULE loadSystemLibrary(const wchar_t *name)
{
    wchar_t folder[MAX_PATH];
    // The length is 0 on failure and the size needed where the buffer is too small; in both cases
    // the folder cannot be used.
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? LoadLibraryW((std::wstring(folder, length) + L"\\" + name).c_str())
                                           : nullptr;
}

} // namespace

AccessibilityLibrary::AccessibilityLibrary()
{
    // The library handles are never freed, so the pointers stay good until the program ends.
    const HMODULE library = loadSystemLibrary(L"oleacc.dll");
    m_createStdAccessibleObject = resolve<decltype(m_createStdAccessibleObject)>(library, "CreateStdAccessibleObject");
    m_lresultFromObject = resolve<decltype(m_lresultFromObject)>(library, "LresultFromObject");
    m_accessibleObjectFromWindow =
        resolve<decltype(m_accessibleObjectFromWindow)>(library, "AccessibleObjectFromWindow");
    m_sysAllocStringLen =
        resolve<decltype(m_sysAllocStringLen)>(loadSystemLibrary(L"oleaut32.dll"), "SysAllocStringLen");
}

const AccessibilityLibrary &AccessibilityLibrary::instance()
{
    // Made once, even with several threads calling; a load that failed is not tried again.
    static const AccessibilityLibrary library;
    return library;
}

HRESULT AccessibilityLibrary::createStdAccessibleObject(HWND window, LONG object, REFIID iid, void **result)
{
    const auto function = instance().m_createStdAccessibleObject;
    return function ? function(window, object, iid, result) : E_NOTIMPL;
}

LRESULT AccessibilityLibrary::lresultFromObject(REFIID iid, WPARAM flags, IUnknown *object)
{
    const auto function = instance().m_lresultFromObject;
    return function ? function(iid, flags, object) : 0;
}

HRESULT AccessibilityLibrary::accessibleObjectFromWindow(HWND window, DWORD object, REFIID iid, void **result)
{
    const auto function = instance().m_accessibleObjectFromWindow;
    return function ? function(window, object, iid, result) : E_NOTIMPL;
}

BSTR AccessibilityLibrary::allocString(std::u16string_view text)
{
    const auto function = instance().m_sysAllocStringLen;
    // The length is passed, so the text needs no terminating null.
    return function ? function(reinterpret_cast<const OLECHAR *>(text.data()), UINT(text.size())) : nullptr;
}

} // namespace forms::win32
