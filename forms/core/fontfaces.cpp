#include "fontfaces.h"

#include <array>

namespace forms {

namespace {

// The Kai face is brush-written like the face it stands for; the clerical
// script's nearest kin among printing faces is the Song (Ming) style, with a
// true bold where one is installed. Windows' own faces come first, then those
// of Linux systems, which the compatibility layers also take; each list ends
// in a face that has every common character.
constexpr std::array<std::u16string_view, 5> KaiFaces = {u"KaiTi", u"AR PL UKai CN", u"AR PL KaitiM GB",
                                                         u"Noto Serif CJK SC", u"WenQuanYi Zen Hei"};
constexpr std::array<std::u16string_view, 6> ClericalFaces = {u"LiSu", u"SimSun", u"Noto Serif CJK SC",
                                                              u"AR PL UMing CN", u"AR PL UKai CN",
                                                              u"WenQuanYi Zen Hei"};

constexpr std::array<FaceSubstitutes, 2> Substitutes = {{
    {u"楷体_GB2312", KaiFaces},
    {u"隶书", ClericalFaces},
}};

constexpr std::array<std::u16string_view, 5> ChineseFaces = {u"Microsoft YaHei", u"SimSun", u"Noto Sans CJK SC",
                                                             u"WenQuanYi Zen Hei", u"AR PL UMing CN"};

} // namespace

std::span<const FaceSubstitutes> faceSubstitutes()
{
    return Substitutes;
}

std::span<const std::u16string_view> chineseFaces()
{
    return ChineseFaces;
}

} // namespace forms
