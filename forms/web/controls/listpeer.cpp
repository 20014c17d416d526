/*
 * Creates the page's drop-down list in one call, with its items packed into a single string.
 */
#include "listpeer.h"
#include "backend.h"
#include "combobox.h"
#include "fontcss.h"
#include "layout.h"
#include "pagefunctions.h"
#include "text.h"

namespace forms::web {

ListPeer::ListPeer(const ComboBox &list, const PeerRequest &request)
    : ElementPeer(request.index)
{
    std::u16string items;
    // A line feed ends each item, also the last: two items give two line feeds, and an empty list
    // gives an empty string.
    for (std::u16string_view item : list.items()) {
        items += item;
        items += u'\n';
    }
    const Rect &rect = request.rect;
    forms_web_addList(request.index, rect.x, rect.y, rect.width, rect.height, request.depth,
                      toUtf8(list.layout().text).c_str(), toUtf8(request.accessibleName).c_str(),
                      toUtf8(items).c_str(), fontCss(request.font).c_str());
}

} // namespace forms::web
