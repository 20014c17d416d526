// Writes the page's own texts, which it shows before the program runs, in
// every language of the runtime's table of texts, as a script for the page:
// the build runs it, so that each text keeps one home, in the core.
// Usage: node pagetexts.js <texts.js>
#include "report.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// A text as a JavaScript string literal.
std::string quoted(std::string_view text)
{
    std::string result = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            result += '\\';
            result += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
            result += escape;
        } else {
            result += c;
        }
    }
    return result + '"';
}

std::string script()
{
    using forms::Language;
    std::string result = "// The page's own texts, from the runtime's table of texts; the build writes them.\n"
                         "var FormsPageTexts = {\n    fallback: " +
                         quoted(forms::languageTag(forms::Languages[0])) + ",\n    languages: {\n";
    for (const Language language : forms::Languages) {
        const forms::PageTexts texts = forms::pageTexts(language);
        result += "        " + quoted(forms::languageTag(language)) + ": {\n" +
                  "            loading: " + quoted(texts.loading) + ",\n" +
                  "            openedAsFile: " + quoted(texts.openedAsFile) + ",\n" +
                  "            noWebAssembly: " + quoted(texts.noWebAssembly) + ",\n" +
                  "            loadFailed: " + quoted(texts.loadFailed) + ",\n" +
                  "        },\n";
    }
    return result + "    },\n};\n";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: pagetexts <texts.js>\n", stderr);
        return 2;
    }
    const std::string text = script();
    std::FILE *file = std::fopen(argv[1], "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "pagetexts: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
