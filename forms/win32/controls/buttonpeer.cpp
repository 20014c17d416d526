#include "buttonpeer.h"
#include "backend.h"
#include "commandbutton.h"
#include "formwindow.h"
#include "layout.h"
#include "picturescale.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

namespace forms::win32 {

namespace {

// The frame of a button and the gap around its focus rectangle.
constexpr int FaceMargin = 4;

// The picture at its natural size, or smaller to fit the face, as the image
// of its file that the core chooses for that box.
Bitmap fittingBitmap(const Picture &picture, int side)
{
    if (picture.isNull())
        return {};
    const Win32Picture *pixels = Win32Picture::of(picture);
    const Size box = boxWithin({picture.width(), picture.height()}, {side, side});
    return pixels->imageFor({box.width, box.height});
}

} // namespace

// A button's window text is its caption; a picture button, which draws no
// text, keeps its name there for screen readers.
ButtonPeer::ButtonPeer(FormWindow &window, CommandButton &button, const PeerRequest &request)
    : ChildPeer(window, request, WC_BUTTONW, button.showsPictureOnly() ? BS_OWNERDRAW : BS_PUSHBUTTON, 0,
                request.accessibleName, request.accessibleName),
      m_button(button)
{
    if (!button.layout().toolTipText.empty())
        window.addToolTip(this->window(), button.layout().toolTipText);
    RECT client;
    GetClientRect(this->window(), &client);
    const int side = std::min(client.right, client.bottom) - 2 * FaceMargin;
    m_up = fittingBitmap(button.picture(), side);
    m_down = fittingBitmap(button.downPicture(), side);
}

void ButtonPeer::command(WORD code)
{
    // A drawn button reports the second click of a quick pair as a double click.
    if (code == BN_CLICKED || code == BN_DOUBLECLICKED)
        m_button.click();
}

void ButtonPeer::drawItem(const DRAWITEMSTRUCT &item)
{
    HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pressed = item.itemState & ODS_SELECTED;
    const bool focused = item.itemState & ODS_FOCUS;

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
        const int shift = pressed ? 1 : 0;
        const int left = (face.right - face.left - size.cx) / 2 + shift;
        const int top = (face.bottom - face.top - size.cy) / 2 + shift;
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, picture.handle());
        if (picture.isTranslucent()) {
            // GDI's own blend, which AlphaBlend forwards to, so that no other library loads at start.
            const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            GdiAlphaBlend(dc, left, top, size.cx, size.cy, source, 0, 0, size.cx, size.cy, blend);
        } else {
            BitBlt(dc, left, top, size.cx, size.cy, source, 0, 0, SRCCOPY);
        }
        SelectObject(source, old);
        DeleteDC(source);
    }
    if (focused && !(item.itemState & ODS_NOFOCUSRECT)) {
        InflateRect(&face, -FaceMargin + 1, -FaceMargin + 1);
        DrawFocusRect(dc, &face);
    }
}

} // namespace forms::win32
