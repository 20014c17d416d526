#ifndef FORMS_FONTS_H
#define FORMS_FONTS_H

#include <QFont>

namespace forms {
struct Font;
}

namespace forms::qt {

// Maps the face names that layouts store to the faces of this machine, looked
// up once; call it after the application object is made.
void installFontSubstitutes();

// The layout's font, naming the installed face that stands for the stored
// one, unhinted, or the fallback when it names none.
QFont toQFont(const Font *font, const QFont &fallback);

} // namespace forms::qt

#endif
