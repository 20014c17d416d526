#ifndef KITE_FORM1LAYOUT_H
#define KITE_FORM1LAYOUT_H

namespace forms {
struct FormLayout;
}

namespace kite {

// The stored window: a list of sizes and a button above a kite on a sky.
extern const forms::FormLayout form1Layout;

} // namespace kite

#endif
