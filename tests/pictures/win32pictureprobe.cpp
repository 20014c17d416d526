/*
 * Gives runPictureProbe a draw function that paints into a memory bitmap and copies its pixels out
 * as RGB bytes, creating and releasing the GDI objects anew for each picture.
 */
#include "pictureprobe.h"

#include "forms/geometry.h"
#include "forms/win32/win32painter.h"

#include <objbase.h>
#include <windows.h>

// The corpus test's probe of the Win32 backend: a picture drawn by the code
// that paints the forms, on a bitmap of the box.
int main()
{
    // COM is initialised on this thread, which also loads and draws, before the first request is
    // read.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return runPictureProbe([](const forms::Picture &picture, int width, int height, std::uint32_t background) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height makes the bitmap top-down, so its memory starts with the top row, the
        // order in which the pixels are returned.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void *bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP box = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, box);
        HBRUSH brush = CreateSolidBrush(RGB(background >> 16, (background >> 8) & 0xFF, background & 0xFF));
        const RECT all{0, 0, width, height};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        forms::win32::Win32Painter::paintPicture(dc, picture, {0, 0, width, height}, {0, 0, width, height});
        // GDI may batch drawing calls; they must be finished before the bitmap's memory is read
        // directly.
        GdiFlush();
        std::vector<std::uint8_t> pixels;
        pixels.reserve(std::size_t(width) * std::size_t(height) * 3);
        const auto *bgra = static_cast<const std::uint8_t *>(bits);
        // Rows of 32-bit pixels have no padding, so one index runs through them all. Bytes lie
        // blue, green, red, unused: pixel 1 takes its red from byte 6.
        for (std::size_t i = 0; i < std::size_t(width) * std::size_t(height); ++i) {
            pixels.push_back(bgra[i * 4 + 2]);
            pixels.push_back(bgra[i * 4 + 1]);
            pixels.push_back(bgra[i * 4]);
        }
        // The bitmap has to be deselected before it can be deleted, and its bits go with it, hence
        // the copy above.
        SelectObject(dc, old);
        DeleteObject(box);
        DeleteDC(dc);
        return pixels;
    });
}
