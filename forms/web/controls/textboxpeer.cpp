/*
 * Creates the page's text field with its first text; what the user types later is read through the
 * base class.
 */
#include "textboxpeer.h"
#include "backend.h"
#include "fontcss.h"
#include "layout.h"
#include "pagefunctions.h"
#include "text.h"
#include "textbox.h"

namespace forms::web {

TextBoxPeer::TextBoxPeer(const TextBox &box, const PeerRequest &request)
    : ElementPeer(request.index)
{
    const Rect &rect = request.rect;
    // The converted strings live only until this call returns.
    forms_web_addTextBox(request.index, rect.x, rect.y, rect.width, rect.height, request.depth,
                         toUtf8(box.layout().text).c_str(), toUtf8(request.accessibleName).c_str(),
                         fontCss(request.font).c_str());
}

} // namespace forms::web
