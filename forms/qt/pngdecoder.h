#ifndef FORMS_PNGDECODER_H
#define FORMS_PNGDECODER_H

#include <QByteArray>
#include <QImage>

namespace forms::qt {

// A PNG decoded by the PNG library itself, whatever its depth, palette,
// transparency and interlacing, into 32-bit ARGB at its own size; a null
// image where its data is damaged. Qt's own reader garbles 16-bit pictures
// with a transparent colour; the library's simplified interface applies the
// gamma the file notes, which no other platform's decoder does.
QImage decodePng(const QByteArray &bytes);

} // namespace forms::qt

#endif
