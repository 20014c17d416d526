#include "fontfaces.h"

#include <algorithm>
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

// The interface face of current systems, its predecessor without the UI
// metrics, and the face of older ones; then the sans-serif faces of Linux.
constexpr std::array<std::u16string_view, 7> ChineseFaces = {
    u"Microsoft YaHei UI", u"Microsoft YaHei",     u"SimSun",        u"Noto Sans CJK SC",
    u"WenQuanYi Micro Hei", u"WenQuanYi Zen Hei", u"AR PL UMing CN"};

// The interface faces of current and older systems, then the sans-serif faces
// of Linux that are drawn from outlines at every size.
constexpr std::array<std::u16string_view, 6> InterfaceFaces = {
    u"Segoe UI", u"Tahoma", u"Microsoft Sans Serif", u"DejaVu Sans", u"Liberation Sans", u"Noto Sans"};

bool isChinese(char16_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF)     // radicals, punctuation, kana, ideographs
           || (c >= 0xF900 && c <= 0xFAFF)  // compatibility ideographs
           || (c >= 0xFE30 && c <= 0xFE4F)  // compatibility forms
           || (c >= 0xFF00 && c <= 0xFFEF)  // full-width forms
           || (c >= 0xD840 && c <= 0xD87F); // high surrogates of the supplementary ideographs
}

} // namespace

std::span<const FaceSubstitutes> faceSubstitutes()
{
    return Substitutes;
}

std::span<const std::u16string_view> chineseFaces()
{
    return ChineseFaces;
}

std::span<const std::u16string_view> interfaceFaces()
{
    return InterfaceFaces;
}

bool needsChineseFace(std::u16string_view text)
{
    return std::any_of(text.begin(), text.end(), isChinese);
}

} // namespace forms
