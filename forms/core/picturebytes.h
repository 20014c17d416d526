#ifndef FORMS_PICTUREBYTES_H
#define FORMS_PICTUREBYTES_H

#include <string>
#include <string_view>

namespace forms {

// The bytes of a picture file: read into memory of their own, or built into
// the program, where they lie for as long as it runs and are read in place
// rather than copied.
class PictureBytes
{
public:
    // A file read; implicit, as most pictures come from one.
    PictureBytes(std::string read);
    static PictureBytes builtIn(std::string_view lasting);

    std::string_view view() const { return m_builtIn ? m_lasting : std::string_view(m_read); }

private:
    PictureBytes() = default;

    std::string m_read;
    std::string_view m_lasting;
    bool m_builtIn = false;
};

} // namespace forms

#endif
