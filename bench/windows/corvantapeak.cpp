// Corvanta's peak memory over a choice of a style whose file is a large
// photograph: the window made in the folder given, its first jacket chosen
// and the picture painted, in a process of its own.
//
// Usage: corvantapeak FOLDER   (FOLDER holds the style file jacket_1.jpg)
// Prints one line: peak_mb=<the peak working set>
#include "corvanta/form1.h"
#include "forms/combobox.h"
#include "forms/core/formaccess.h"
#include "formwindow.h"
#include "systemsetup.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "corvantapeak: %s\n", what);
    std::exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || !SetCurrentDirectoryA(argv[1]))
        fail("usage: corvantapeak FOLDER");
    forms::win32::setUpSystem();
    corvanta::Form1 form;
    if (!form.start())
        return 1;
    const HWND window = static_cast<forms::win32::FormWindow *>(forms::FormAccess::peer(form))->handle();
    UpdateWindow(window);
    // What the list does when the user chooses its first item.
    form.Combo1.choose(0);
    UpdateWindow(window);
    if (form.hasEnded())
        fail("Corvanta reported an error for the style file");
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        fail("the system tells no peak");
    std::printf("peak_mb=%.1f\n", double(counters.PeakWorkingSetSize) / (1024 * 1024));
    return 0;
}
