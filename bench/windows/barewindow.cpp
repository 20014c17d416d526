// The yardstick for the Windows programs' start-up time and memory: about the
// least a Win32 window with a picture button can be, one button showing an
// icon from the program's resources and one label, with nothing of the forms
// runtime. The label is Chinese, as the programs' texts are, in the message
// font's size and the Chinese interface face of the system, so that a face
// with Chinese glyphs is loaded here too.
#include <windows.h>

namespace {

constexpr int ButtonIcon = 1;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"Baseline";
    RegisterClassW(&windowClass);

    const HWND window = CreateWindowExW(0, L"Baseline", L"Baseline", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                        CW_USEDEFAULT, 240, 160, nullptr, nullptr, instance, nullptr);
    const HWND button = CreateWindowExW(0, L"BUTTON", nullptr, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_ICON,
                                        12, 12, 48, 48, window, nullptr, instance, nullptr);
    const auto icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(ButtonIcon), IMAGE_ICON, 32, 32, 0));
    SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    const HWND label = CreateWindowExW(0, L"STATIC", L"基准窗口", WS_CHILD | WS_VISIBLE, 12, 72, 200, 24, window,
                                       nullptr, instance, nullptr);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    lstrcpynW(metrics.lfMessageFont.lfFaceName, L"Microsoft YaHei UI", LF_FACESIZE);
    metrics.lfMessageFont.lfCharSet = GB2312_CHARSET;
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(CreateFontIndirectW(&metrics.lfMessageFont)), FALSE);

    ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
