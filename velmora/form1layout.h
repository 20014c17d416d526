#ifndef VELMORA_FORM1LAYOUT_H
#define VELMORA_FORM1LAYOUT_H

namespace forms {
struct FormLayout;
}

namespace velmora {

// The stored window: a wallpaper, a cartoon picture and four picture buttons.
extern const forms::FormLayout form1Layout;

} // namespace velmora

#endif
