#include "fonts.h"
#include "fontfaces.h"
#include "layout.h"
#include "widestring.h"

#include <cmath>
#include <string>

namespace forms::win32 {

namespace {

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

std::wstring firstInstalled(std::span<const std::u16string_view> faces)
{
    for (std::u16string_view face : faces) {
        if (isInstalled(toWide(face)))
            return toWide(face);
    }
    return {};
}

bool hasGlyphs(const LOGFONTW &logFont, std::u16string_view text)
{
    // Line breaks and tabs are laid out, not drawn: no face has glyphs for them.
    std::wstring wide = toWide(text);
    std::erase_if(wide, [](wchar_t c) { return c < L' '; });
    if (wide.empty())
        return true;
    HFONT font = CreateFontIndirectW(&logFont);
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    std::wstring glyphs(wide.size(), L'\0');
    GetGlyphIndicesW(screen, wide.c_str(), int(wide.size()), reinterpret_cast<WORD *>(glyphs.data()),
                     GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return glyphs.find(wchar_t(0xFFFF)) == std::wstring::npos;
}

void setFace(LOGFONTW &logFont, const std::wstring &face)
{
    logFont.lfFaceName[face.copy(logFont.lfFaceName, LF_FACESIZE - 1)] = L'\0';
}

// The first installed Chinese face that has every glyph of the text, else the
// first installed one; empty where none is.
std::wstring chineseFace(LOGFONTW logFont, std::u16string_view text)
{
    logFont.lfCharSet = DEFAULT_CHARSET;
    for (std::u16string_view face : chineseFaces()) {
        const std::wstring wide = toWide(face);
        if (!isInstalled(wide))
            continue;
        setFace(logFont, wide);
        if (hasGlyphs(logFont, text))
            return wide;
    }
    return firstInstalled(chineseFaces());
}

std::wstring installedFace(std::u16string_view face)
{
    if (isInstalled(toWide(face)))
        return toWide(face);
    for (const FaceSubstitutes &substitutes : faceSubstitutes()) {
        if (substitutes.storedName == face) {
            if (std::wstring found = firstInstalled(substitutes.faces); !found.empty())
                return found;
        }
    }
    return firstInstalled(chineseFaces());
}

} // namespace

HFONT createFont(const Font *font, std::u16string_view text, double dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW logFont = metrics.lfMessageFont;
    if (font) {
        setFace(logFont, installedFace(font->name));
        logFont.lfHeight = -LONG(std::lround(font->points * dpi / 72.0));
        logFont.lfWeight = font->weight;
        logFont.lfCharSet = BYTE(font->charset);
    } else {
        // A message font that is not installed would be drawn in whatever face
        // the system links to its name.
        if (!isInstalled(logFont.lfFaceName)) {
            if (const std::wstring face = firstInstalled(interfaceFaces()); !face.empty())
                setFace(logFont, face);
        }
        // At the size of the system's face; a face that the system links in
        // for missing glyphs would draw them at its own height and baseline.
        if (needsChineseFace(text) || !hasGlyphs(logFont, text)) {
            if (const std::wstring face = chineseFace(logFont, text); !face.empty()) {
                setFace(logFont, face);
                logFont.lfCharSet = DEFAULT_CHARSET;
            }
        }
    }
    // Smoothed like the system's own interface text, whatever the user's setting
    // for other programs' fonts.
    logFont.lfQuality = CLEARTYPE_QUALITY;
    return CreateFontIndirectW(&logFont);
}

} // namespace forms::win32
