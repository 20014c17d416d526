#ifndef FORMS_FONTS_H
#define FORMS_FONTS_H

#include <QFont>

#include <thread>

namespace forms {
struct Font;
}

namespace forms::qt {

// Starts the font configuration's loading on another thread: reading its
// files and the font caches takes milliseconds that the making of the
// application object can hide. Join the thread before the first use of fonts.
std::jthread loadFontConfiguration();

// Maps the face names that layouts store to the faces of this machine, looked
// up once; call it after the application object is made.
void installFontSubstitutes();

// The layout's font, naming the installed face that stands for the stored
// one, unhinted, or the fallback when it names none.
QFont toQFont(const Font *font, const QFont &fallback);

} // namespace forms::qt

#endif
