#include "fontfaces.h"

#include <array>

namespace forms {

namespace {

// The Kai face is brush-written like the face it stands for; the clerical
// script's nearest kin among printing faces is the Song (Ming) style, with a
// true bold where one is installed. Each list ends in a face that has every
// common character.
constexpr std::array<std::u16string_view, 4> KaiFaces = {u"AR PL UKai CN", u"AR PL KaitiM GB", u"Noto Serif CJK SC",
                                                         u"WenQuanYi Zen Hei"};
constexpr std::array<std::u16string_view, 4> ClericalFaces = {u"Noto Serif CJK SC", u"AR PL UMing CN",
                                                              u"AR PL UKai CN", u"WenQuanYi Zen Hei"};

constexpr std::array<FaceSubstitutes, 2> Substitutes = {{
    {u"楷体_GB2312", KaiFaces},
    {u"隶书", ClericalFaces},
}};

} // namespace

std::span<const FaceSubstitutes> faceSubstitutes()
{
    return Substitutes;
}

} // namespace forms
