/*
 * Keeps one memory device context and its bitmap across paints, replacing both only when a request
 * outgrows them in width or height.
 */
#include "backbuffer.h"

#include <algorithm>

namespace forms::win32 {

BackBuffer::~BackBuffer()
{
    release();
}

HDC BackBuffer::prepare(HDC like, SIZE size)
{
    if (m_dc && size.cx <= m_size.cx && size.cy <= m_size.cy)
        return m_dc;
    release();
    // release leaves m_size as it was, so the new bitmap covers both sizes: 800 by 100 held and
    // 600 by 200 asked for gives 800 by 200.
    const SIZE grown{std::max(size.cx, m_size.cx), std::max(size.cy, m_size.cy)};
    m_dc = CreateCompatibleDC(like);
    m_bitmap = m_dc ? CreateCompatibleBitmap(like, grown.cx, grown.cy) : nullptr;
    if (!m_bitmap) {
        release();
        return nullptr;
    }
    m_old = SelectObject(m_dc, m_bitmap);
    m_size = grown;
    return m_dc;
}

void BackBuffer::release()
{
    // GDI does not delete a bitmap that is still selected into a device context, so the old one
    // goes back first.
    if (m_dc && m_old)
        SelectObject(m_dc, m_old);
    if (m_bitmap)
        DeleteObject(m_bitmap);
    if (m_dc)
        DeleteDC(m_dc);
    m_dc = nullptr;
    m_bitmap = nullptr;
    m_old = nullptr;
}

} // namespace forms::win32
