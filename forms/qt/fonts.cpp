#include "fonts.h"
#include "fontfaces.h"
#include "layout.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <utility>

#include <fontconfig/fontconfig.h>

namespace forms::qt {

namespace {

// The installed family that stands for each stored face name.
QHash<QString, QString> &installedFamilies()
{
    static QHash<QString, QString> families;
    return families;
}

QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

} // namespace

std::jthread loadFontConfiguration()
{
    // The font database's own loading later finds the configuration made.
    return std::jthread([] { FcInit(); });
}

void installFontSubstitutes()
{
    // Each name becomes the first of its faces that is installed, the stored
    // one first, looked up once here: a font that names an installed family is
    // matched at once, whereas a name that the font database does not know sends
    // each new size and weight through fontconfig's fallback queries.
    const QStringList installed = QFontDatabase::families();
    QHash<QString, QString> &families = installedFamilies();
    families.clear();
    for (const FaceSubstitutes &substitutes : faceSubstitutes()) {
        const QString name = toQString(substitutes.storedName);
        QStringList candidates{name};
        for (std::u16string_view face : substitutes.faces)
            candidates.append(toQString(face));
        for (const QString &family : std::as_const(candidates)) {
            if (installed.contains(family, Qt::CaseInsensitive)) {
                families.insert(name, family);
                break;
            }
        }
    }
}

QFont toQFont(const Font *font, const QFont &fallback)
{
    if (!font)
        return fallback;
    const QString name = toQString(font->name);
    // A name with no installed stand-in is left to the font database's own matching.
    QFont result(installedFamilies().value(name, name));
    if (font->points > 0)
        result.setPointSizeF(font->points);
    result.setWeight(QFont::Weight(font->weight));
    // The stored faces are Chinese, and their stand-ins carry no hinting of
    // their own. To hint them, FreeType's autohinter would first measure
    // dozens of sample ideographs spread across a font file of many megabytes,
    // which costs start-up milliseconds and megabytes of the file's pages for
    // a difference that is hard to see at these sizes.
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

} // namespace forms::qt
