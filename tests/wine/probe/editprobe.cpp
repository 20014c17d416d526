// Reads the text fields of a top-level window as the user sees them and prints
// one line for each, tab-separated, in the order of the window's children:
//
//   edit  <left,top>  <selection start>  <selection end>  <scroll>  <focus>  <text>
//
// <left,top> is the field's place on the screen; the selection is in
// characters, start and end alike where nothing is selected; <scroll> is how
// many pixels the field's first character lies left of where it is drawn when
// the field is scrolled to its start (0: the text is shown from its start);
// <focus> is 1 for the field that has the keyboard focus. The fields of other
// programs answer these messages across processes, as the values come back
// in the result.
//
// Usage: editprobe <window title>
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

BOOL CALLBACK collectEdit(HWND child, LPARAM edits)
{
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    if (lstrcmpiW(className, L"Edit") == 0)
        reinterpret_cast<std::vector<HWND> *>(edits)->push_back(child);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc != 2) {
        std::fputs("usage: editprobe <window title>\n", stderr);
        return 2;
    }
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (!window) {
        std::fprintf(stderr, "no window titled %s\n", utf8(argv[1]).c_str());
        return 1;
    }
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);

    std::vector<HWND> edits;
    EnumChildWindows(window, collectEdit, reinterpret_cast<LPARAM>(&edits));
    for (HWND edit : edits) {
        RECT place;
        GetWindowRect(edit, &place);
        const DWORD selection = DWORD(SendMessageW(edit, EM_GETSEL, 0, 0));
        // The first character's place against the left of the formatting
        // rectangle, where the text starts when it is not scrolled.
        RECT format{};
        SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        const LRESULT first = SendMessageW(edit, EM_POSFROMCHAR, 0, 0);
        const int scroll = first == -1 ? 0 : int(format.left) - short(LOWORD(first));
        // Asked of the field itself: GetWindowText reads another program's
        // field only as it was made.
        std::wstring text(std::size_t(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
        text.resize(std::size_t(
            SendMessageW(edit, WM_GETTEXT, WPARAM(text.size()), reinterpret_cast<LPARAM>(text.data()))));
        std::printf("edit\t%ld,%ld\t%u\t%u\t%d\t%d\t%s\n", place.left, place.top, LOWORD(selection),
                    HIWORD(selection), scroll, thread.hwndFocus == edit ? 1 : 0, utf8(text).c_str());
    }
    return 0;
}
