/*
 * Makes picture bytes from a string taken over or from a view of lasting ones.
 */
#include "picturebytes.h"

#include <utility>

namespace forms {

PictureBytes::PictureBytes(std::string read)
    : m_read(std::move(read))
{
}

PictureBytes PictureBytes::builtIn(std::string_view lasting)
{
    PictureBytes bytes;
    bytes.m_lasting = lasting;
    // Makes view() give m_lasting instead of m_read.
    bytes.m_builtIn = true;
    return bytes;
}

} // namespace forms
