#ifndef FORMS_PROPERTY_H
#define FORMS_PROPERTY_H

#include "picture.h"

#include <string>
#include <string_view>

namespace forms {

class Control;

// The properties that handlers read and set. Every read and every store is a
// call into the runtime that can fail with the run-time error, and is traced.

// A position or size in the window's scale units, kept exactly as stored.
class FloatProperty
{
public:
    enum class Kind { Position, Size };

    FloatProperty(Control &owner, const char *name, Kind kind, float initial);

    operator float() const;
    FloatProperty &operator=(float value);
    FloatProperty &operator=(const FloatProperty &other) { return *this = float(other); }

    float value() const { return m_value; } // the runtime's own untraced read
    void assign(float value);               // the runtime's own store, validated but untraced

private:
    Control &m_owner;
    const char *m_name;
    Kind m_kind;
    float m_value;
};

// A text held by the control's widget, where the user may change it too.
class TextProperty
{
public:
    TextProperty(Control &owner, const char *name);

    operator std::u16string() const;
    TextProperty &operator=(std::u16string_view text);
    TextProperty &operator=(const TextProperty &other) { return *this = std::u16string(other); }

private:
    Control &m_owner;
    const char *m_name;
};

// The picture of an image; only stored by the programs.
class PictureProperty
{
public:
    PictureProperty(Control &owner, const char *name);

    PictureProperty &operator=(const Picture &picture);
    PictureProperty &operator=(const PictureProperty &) = delete;

    const Picture &value() const { return m_value; }
    void assign(const Picture &picture);

private:
    Control &m_owner;
    const char *m_name;
    Picture m_value;
};

// The outer height of a window in twips, frame included.
class OuterHeightProperty
{
public:
    explicit OuterHeightProperty(Control &owner);
    operator float() const;

private:
    Control &m_owner;
};

} // namespace forms

#endif
