#include "fonts.h"
#include "layout.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <utility>

namespace forms::qt {

namespace {

// The installed family that stands for each stored face name.
QHash<QString, QString> &installedFamilies()
{
    static QHash<QString, QString> families;
    return families;
}

} // namespace

void installFontSubstitutes()
{
    // Faces of Simplified Chinese systems, each followed by installed faces of the
    // nearest style, and last by a face that has every common character.
    // The Kai face is brush-written like the face it stands for; the clerical
    // script's nearest kin among printing faces is the Song (Ming) style, with a
    // true bold where one is installed.
    const std::pair<QString, QStringList> substitutes[] = {
        {QStringLiteral(u"楷体_GB2312"),
         {QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL KaitiM GB"),
          QStringLiteral("Noto Serif CJK SC"), QStringLiteral("WenQuanYi Zen Hei")}},
        {QStringLiteral(u"隶书"),
         {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
          QStringLiteral("AR PL UKai CN"), QStringLiteral("WenQuanYi Zen Hei")}},
    };

    // Each name becomes the first of these faces that is installed, the stored
    // one first, looked up once here: a font that names an installed family is
    // matched at once, whereas a name that the font database does not know sends
    // each new size and weight through fontconfig's fallback queries.
    const QStringList installed = QFontDatabase::families();
    QHash<QString, QString> &families = installedFamilies();
    families.clear();
    for (const auto &[name, candidates] : substitutes) {
        for (const QString &family : QStringList{name} + candidates) {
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
    const QString name = QString::fromUtf16(font->name.data(), qsizetype(font->name.size()));
    // A name with no installed stand-in is left to the font database's own matching.
    QFont result(installedFamilies().value(name, name));
    if (font->points > 0)
        result.setPointSizeF(font->points);
    result.setWeight(QFont::Weight(font->weight));
    return result;
}

} // namespace forms::qt
