#include "fonts.h"
#include "layout.h"
#include "widestring.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace forms::win32 {

namespace {

// Faces that show Simplified Chinese, on Windows and under the compatibility
// layers that take the fonts of a Linux system; the first installed one is used.
constexpr std::initializer_list<const wchar_t *> ChineseFallback = {
    L"Microsoft YaHei", L"SimSun", L"Noto Sans CJK SC", L"WenQuanYi Zen Hei", L"AR PL UMing CN"};

// Faces of the nearest style for the faces that layouts store. The Kai face is
// brush-written like the face it stands for; the clerical script's nearest kin
// among printing faces is the Song (Ming) style.
struct Substitute
{
    std::u16string_view face;
    std::initializer_list<const wchar_t *> substitutes;
};

constexpr Substitute Substitutes[] = {
    {u"楷体_GB2312", {L"KaiTi", L"AR PL UKai CN", L"AR PL KaitiM GB"}},
    {u"隶书", {L"LiSu", L"SimSun", L"Noto Serif CJK SC", L"AR PL UMing CN"}},
};

int CALLBACK noteFound(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found)
{
    *reinterpret_cast<bool *>(found) = true;
    return 0;
}

bool isInstalled(const std::wstring &face)
{
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    face.copy(query.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

std::wstring firstInstalled(std::initializer_list<const wchar_t *> faces)
{
    for (const wchar_t *face : faces) {
        if (isInstalled(face))
            return face;
    }
    return {};
}

std::wstring installedFace(std::u16string_view face)
{
    if (isInstalled(toWide(face)))
        return toWide(face);
    for (const Substitute &substitute : Substitutes) {
        if (substitute.face == face) {
            if (std::wstring found = firstInstalled(substitute.substitutes); !found.empty())
                return found;
        }
    }
    return firstInstalled(ChineseFallback);
}

bool hasGlyphs(const LOGFONTW &logFont, std::u16string_view text)
{
    if (text.empty())
        return true;
    HFONT font = CreateFontIndirectW(&logFont);
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    const std::wstring wide = toWide(text);
    std::wstring glyphs(wide.size(), L'\0');
    GetGlyphIndicesW(screen, wide.c_str(), int(wide.size()), reinterpret_cast<WORD *>(glyphs.data()),
                     GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return glyphs.find(wchar_t(0xFFFF)) == std::wstring::npos;
}

} // namespace

HFONT createFont(const Font *font, std::u16string_view text, double dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW logFont = metrics.lfMessageFont;
    if (font) {
        const std::wstring face = installedFace(font->name);
        logFont.lfFaceName[face.copy(logFont.lfFaceName, LF_FACESIZE - 1)] = L'\0';
        logFont.lfHeight = -LONG(std::lround(font->points * dpi / 72.0));
        logFont.lfWeight = font->weight;
        logFont.lfCharSet = BYTE(font->charset);
    } else if (!hasGlyphs(logFont, text)) {
        const std::wstring face = firstInstalled(ChineseFallback);
        logFont.lfFaceName[face.copy(logFont.lfFaceName, LF_FACESIZE - 1)] = L'\0';
        logFont.lfCharSet = DEFAULT_CHARSET;
    }
    return CreateFontIndirectW(&logFont);
}

} // namespace forms::win32
