/*
 * Creates the page's button element from the control's layout and the builder's request, all in
 * the constructor; later calls reach the element through the index kept by the base class.
 */
#include "buttonpeer.h"
#include "backend.h"
#include "commandbutton.h"
#include "fontcss.h"
#include "layout.h"
#include "pagefunctions.h"
#include "text.h"
#include "webpicture.h"

namespace forms::web {

namespace {

// The page's handle of a picture, 0 for none; the button keeps the picture.
int handleOf(const Picture &picture)
{
    return picture.isNull() ? 0 : WebPicture::of(picture)->handle();
}

} // namespace

ButtonPeer::ButtonPeer(const CommandButton &button, const PeerRequest &request)
    : ElementPeer(request.index)
{
    const ControlLayout &layout = button.layout();
    const Rect &rect = request.rect;
    // The UTF-8 strings are temporaries that die when this statement ends, so the page has to copy
    // what it wants to keep.
    forms_web_addButton(request.index, rect.x, rect.y, rect.width, rect.height, request.depth,
                        toUtf8(layout.caption).c_str(), toUtf8(request.accessibleName).c_str(),
                        toUtf8(layout.toolTipText).c_str(), toUtf8(request.accessibleDescription).c_str(),
                        fontCss(request.font).c_str(), handleOf(button.picture()), handleOf(button.downPicture()));
}

} // namespace forms::web
