#ifndef FORMS_ACCESSIBILITYLIBRARY_H
#define FORMS_ACCESSIBILITYLIBRARY_H

#include <windows.h>
#include <oleacc.h>

#include <string_view>

namespace forms::win32 {

// The system's accessibility library, and the automation library whose
// strings it hands to clients, loaded the first time a client such as a
// screen reader asks a window for its object, rather than by every program at
// start-up. Each call fails as the library would where it cannot be loaded.
class AccessibilityLibrary
{
public:
    static HRESULT createStdAccessibleObject(HWND window, LONG object, REFIID iid, void **result);
    static LRESULT lresultFromObject(REFIID iid, WPARAM flags, IUnknown *object);
    static HRESULT accessibleObjectFromWindow(HWND window, DWORD object, REFIID iid, void **result);
    // A string that the client frees with the system's SysFreeString; null
    // where there is no memory for it.
    static BSTR allocString(std::u16string_view text);

private:
    AccessibilityLibrary();
    static const AccessibilityLibrary &instance();

    decltype(&CreateStdAccessibleObject) m_createStdAccessibleObject = nullptr;
    decltype(&LresultFromObject) m_lresultFromObject = nullptr;
    decltype(&AccessibleObjectFromWindow) m_accessibleObjectFromWindow = nullptr;
    decltype(&SysAllocStringLen) m_sysAllocStringLen = nullptr;
};

} // namespace forms::win32

#endif
