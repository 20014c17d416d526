#ifndef CORVANTA_FORM1LAYOUT_H
#define CORVANTA_FORM1LAYOUT_H

namespace forms {
struct FormLayout;
}

namespace corvanta {

// The stored window: three style lists over their picture boxes, a check
// button and its verdict box, a title label and a bracelet photograph behind.
extern const forms::FormLayout form1Layout;

} // namespace corvanta

#endif
