#ifndef QUORREL_FORM1LAYOUT_H
#define QUORREL_FORM1LAYOUT_H

namespace forms {
struct FormLayout;
}

namespace quorrel {

// The stored window: a photograph and a globe parked above the client area.
extern const forms::FormLayout form1Layout;

} // namespace quorrel

#endif
