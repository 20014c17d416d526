/*
 * Reaches a page element by its index, converting text between UTF-16 and the page's UTF-8.
 */
#include "elementpeer.h"
#include "pagefunctions.h"
#include "text.h"

#include <cstdlib>

namespace forms::web {

ElementPeer::ElementPeer(int index)
    : m_index(index)
{
}

std::u16string ElementPeer::text() const
{
    char *text = forms_web_text(m_index);
    std::u16string result = fromUtf8(text);
    // The page allocated this buffer for the caller, so it is freed once converted.
    std::free(text);
    return result;
}

void ElementPeer::setText(std::u16string_view text)
{
    forms_web_setText(m_index, toUtf8(text).c_str());
}

void ElementPeer::announce(std::u16string_view text)
{
    forms_web_announce(toUtf8(text).c_str());
}

} // namespace forms::web
