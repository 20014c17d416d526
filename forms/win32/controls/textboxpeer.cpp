/*
 * Makes the edit control for a text box, handing the layout's text to both of ChildPeer's text
 * arguments.
 */
#include "textboxpeer.h"
#include "layout.h"
#include "textbox.h"

#include <commctrl.h>

namespace forms::win32 {

TextBoxPeer::TextBoxPeer(FormWindow &window, TextBox &box, const PeerRequest &request)
    : ChildPeer(window, request, WC_EDITW, ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, box.layout().text, box.layout().text)
{
}

} // namespace forms::win32
