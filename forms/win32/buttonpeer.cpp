/*
 * Fits a button's pictures to its face once, when the peer is built, and paints the whole button
 * from them at each request to draw. drawItem lays down background, frame, picture and focus
 * rectangle in that order, each over the one before. Clicks take a separate path, through command
 * to the form as a Click event.
 */
#include "buttonpeer.h"
#include "form.h"
#include "layout.h"
#include "picturescale.h"
#include "platform.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

namespace forms::win32 {

namespace {

// The frame of a button and the gap around its focus rectangle.
constexpr int FaceMargin = 4;

// The picture at its natural size, or smaller to fit the face, as the image
// of its file that the core chooses for that box.
Bitmap fittingBitmap(std::string_view resource, int side, bool *transparent)
{
    // An empty name gives a null bitmap: drawItem then shows the up picture in place of a missing
    // down picture, or no picture at all.
    if (resource.empty())
        return {};
    const Picture picture = resourcePicture(resource);
    const Win32Picture *pixels = Win32Picture::of(picture);
    *transparent = pixels->isTransparent();
    const Size box = boxWithin({picture.width(), picture.height()}, {side, side});
    return pixels->imageFor({box.width, box.height});
}

} // namespace

ButtonPeer::ButtonPeer(Form &form, Control &control, HWND window)
    : ChildPeer(window), m_form(form), m_control(control)
{
    RECT client;
    GetClientRect(window, &client);
    // The shorter side less the margin at both edges: a client area of 60 by 32 gives 32 - 8 = 24.
    const int side = std::min(client.right, client.bottom) - 2 * FaceMargin;
    m_up = fittingBitmap(control.layout().picture, side, &m_transparent);
    m_down = fittingBitmap(control.layout().downPicture, side, &m_transparent);
}

void ButtonPeer::command(WORD code)
{
    // A drawn button reports the second click of a quick pair as a double click.
    if (code == BN_CLICKED || code == BN_DOUBLECLICKED)
        m_form.dispatch(m_control, Event::Click);
}

void ButtonPeer::drawItem(const DRAWITEMSTRUCT &item)
{
    HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pressed = item.itemState & ODS_SELECTED;
    const bool focused = item.itemState & ODS_FOCUS;

    // A themed frame can leave its corners unpainted, so the plain face colour goes down first.
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    if (HTHEME theme = OpenThemeData(item.hwndItem, L"BUTTON")) {
        const int state = pressed ? PBS_PRESSED : focused ? PBS_DEFAULTED : PBS_NORMAL;
        DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &face, nullptr);
        CloseThemeData(theme);
    } else {
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    }

    const Bitmap &picture = pressed && !m_down.isNull() ? m_down : m_up;
    if (!picture.isNull()) {
        const SIZE size = picture.size();
        // The picture moves with the pressed face: 24 pixels wide on a face of 40, it starts at 8,
        // or at 9 while held down.
        const int shift = pressed ? 1 : 0;
        const int left = (face.right - face.left - size.cx) / 2 + shift;
        const int top = (face.bottom - face.top - size.cy) / 2 + shift;
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, picture.handle());
        if (m_transparent) {
            // A constant alpha of 255 leaves only the pixels' own alpha in effect, which
            // AC_SRC_ALPHA takes as premultiplied.
            const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            AlphaBlend(dc, left, top, size.cx, size.cy, source, 0, 0, size.cx, size.cy, blend);
        } else {
            BitBlt(dc, left, top, size.cx, size.cy, source, 0, 0, SRCCOPY);
        }
        // A bitmap can be selected into only one device context at a time, so it is taken out here
        // for the next paint to select again.
        SelectObject(source, old);
        DeleteDC(source);
    }
    if (focused && !(item.itemState & ODS_NOFOCUSRECT)) {
        // Moves each edge in by 3 pixels, one less than the margin. This changes face itself, so
        // it comes after the picture has been centred.
        InflateRect(&face, -FaceMargin + 1, -FaceMargin + 1);
        DrawFocusRect(dc, &face);
    }
}

} // namespace forms::win32
