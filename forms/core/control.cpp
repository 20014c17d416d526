/*
 * Stores what controls have in common and owns the peer; the name is copied, while form and layout
 * must outlive the control.
 */
#include "control.h"
#include "layout.h"
#include "units.h"

namespace forms {

ControlPeer::~ControlPeer() = default;

Control::Control(Form &form, std::string_view name, const ControlLayout *layout)
    : m_form(form), m_name(name), m_layout(layout)
{
}

Control::~Control() = default;

void Control::attach(std::unique_ptr<ControlPeer> peer)
{
    m_peer = std::move(peer);
}

// Reads the layout, so it must not run on the form itself, whose layout is null.
Rect Control::surfaceRect(const SurfaceHost &) const
{
    return layoutRectInPixels(*m_layout);
}

} // namespace forms
