#ifndef FORMS_FONTS_H
#define FORMS_FONTS_H

#include <QFont>

namespace forms {
struct Font;
}

namespace forms::qt {

// Maps the face names that layouts store to the faces of this machine.
void installFontSubstitutes();

// The layout's font, or the fallback when it names none.
QFont toQFont(const Font *font, const QFont &fallback);

} // namespace forms::qt

#endif
