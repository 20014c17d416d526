/*
 * Puts the calling thread into a single-threaded COM apartment, then registers the window classes
 * of the common controls.
 */
#include "systemsetup.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

namespace forms::win32 {

void setUpSystem()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
}

} // namespace forms::win32
