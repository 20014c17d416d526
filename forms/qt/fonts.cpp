#include "fonts.h"
#include "layout.h"

#include <QStringList>

namespace forms::qt {

void installFontSubstitutes()
{
    // Faces of Simplified Chinese systems, each followed by installed faces of the
    // nearest style, and last by a face that has every common character.
    // The Kai face is brush-written like the face it stands for; the clerical
    // script's nearest kin among printing faces is the Song (Ming) style, with a
    // true bold where one is installed.
    QFont::insertSubstitutions(QStringLiteral(u"楷体_GB2312"),
                               {QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL KaitiM GB"),
                                QStringLiteral("Noto Serif CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    QFont::insertSubstitutions(QStringLiteral(u"隶书"),
                               {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
                                QStringLiteral("AR PL UKai CN"), QStringLiteral("WenQuanYi Zen Hei")});
}

QFont toQFont(const Font *font, const QFont &fallback)
{
    if (!font)
        return fallback;
    QFont result(QString::fromUtf16(font->name.data(), qsizetype(font->name.size())));
    if (font->points > 0)
        result.setPointSizeF(font->points);
    result.setWeight(QFont::Weight(font->weight));
    return result;
}

} // namespace forms::qt
