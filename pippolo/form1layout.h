#ifndef PIPPOLO_FORM1LAYOUT_H
#define PIPPOLO_FORM1LAYOUT_H

namespace forms {
struct FormLayout;
}

namespace pippolo {

// The stored window: a white ground, the figure and a cross of four arrow buttons.
extern const forms::FormLayout form1Layout;

} // namespace pippolo

#endif
