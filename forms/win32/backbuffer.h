#ifndef FORMS_WIN32_BACKBUFFER_H
#define FORMS_WIN32_BACKBUFFER_H

#include <windows.h>

namespace forms::win32 {

// Where a window is painted before it is shown, a band at a time, kept from
// one paint to the next: making one for each frame a handler shows cost more
// than painting the frame under the compatibility layer. It grows to the
// largest band asked for and stays that size.
class BackBuffer
{
public:
    BackBuffer() = default;
    ~BackBuffer();

    BackBuffer(const BackBuffer &) = delete;
    BackBuffer &operator=(const BackBuffer &) = delete;

    // A memory device context, compatible with the given one, with room for
    // at least the given size; null where none can be made.
    HDC prepare(HDC like, SIZE size);

private:
    void release();

    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    SIZE m_size{};
};

} // namespace forms::win32

#endif
