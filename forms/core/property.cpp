/*
 * Lets program code use a control's properties like plain variables: conversions read them,
 * operator= writes them, and both leave a trace when tracing is on. Numbers and pictures are
 * stored here by assign, which also notifies the form's surface if there is one; calling assign
 * directly does the same without a trace. Text is held by the control's peer, and the outer height
 * is asked of the form at each read.
 */
#include "property.h"
#include "control.h"
#include "form.h"
#include "formaccess.h"
#include "reporttext.h"
#include "runtimeerror.h"
#include "trace.h"

#include <cmath>

namespace forms {

namespace {

void traceFloat(const char *access, const Control &owner, const char *name, float value)
{
    if (trace::propertiesEnabled())
        trace::property(access, owner.name(), name, trace::formatFloat(value));
}

} // namespace

FloatProperty::FloatProperty(Control &owner, const char *name, Kind kind, float initial)
    : m_owner(owner), m_name(name), m_kind(kind), m_value(initial)
{
}

FloatProperty::operator float() const
{
    traceFloat("get", m_owner, m_name, m_value);
    return m_value;
}

FloatProperty &FloatProperty::operator=(float value)
{
    // Traced before assign, so that a value it refuses still shows in the trace ahead of the
    // error.
    traceFloat("set", m_owner, m_name, value);
    assign(value);
    return *this;
}

void FloatProperty::assign(float value)
{
    // The test for finite values is needed for NaN, which is not less than 0 and would pass the
    // second one. Throwing before the store leaves the old value in place.
    if (!std::isfinite(value) || (m_kind == Kind::Size && value < 0)) {
        throw RuntimeError(ErrorCode::InvalidPropertyValue, ReportText::InvalidPropertyValue,
                           {m_owner.name(), m_name, trace::formatFloat(value)});
    }
    // Compared before the store overwrites the old value; writing the same number again sends the
    // surface no notice.
    const bool moved = value != m_value;
    m_value = value;
    if (Surface *surface = FormAccess::surface(m_owner.form()); surface && moved)
        surface->geometryChanged(m_owner);
}

TextProperty::TextProperty(Control &owner, const char *name)
    : m_owner(owner), m_name(name)
{
}

TextProperty::operator std::u16string() const
{
    // Without a peer a read gives an empty text, and a write is traced but kept nowhere.
    std::u16string text = m_owner.peer() ? m_owner.peer()->text() : std::u16string();
    if (trace::propertiesEnabled())
        trace::property("get", m_owner.name(), m_name, trace::formatText(text));
    return text;
}

TextProperty &TextProperty::operator=(std::u16string_view text)
{
    if (trace::propertiesEnabled())
        trace::property("set", m_owner.name(), m_name, trace::formatText(text));
    // A text that a handler writes is what the program tells the user, often
    // away from the focus, as a verdict: it is read out as it changes.
    if (ControlPeer *peer = m_owner.peer()) {
        peer->setText(text);
        peer->announce(text);
    }
    return *this;
}

PictureProperty::PictureProperty(Control &owner, const char *name)
    : m_owner(owner), m_name(name)
{
}

PictureProperty &PictureProperty::operator=(const Picture &picture)
{
    if (trace::propertiesEnabled())
        trace::property("set", m_owner.name(), m_name, '"' + picture.name() + '"');
    assign(picture);
    return *this;
}

void PictureProperty::assign(const Picture &picture)
{
    // Stored first, so that the control and the surface find the new picture when they are told.
    // Pictures are not compared, so assigning the same one again notifies both again.
    m_value = picture;
    m_owner.pictureAssigned();
    if (Surface *surface = FormAccess::surface(m_owner.form()))
        surface->pictureChanged(m_owner);
}

OuterHeightProperty::OuterHeightProperty(Control &owner)
    : m_owner(owner)
{
}

OuterHeightProperty::operator float() const
{
    const float height = static_cast<float>(m_owner.form().outerHeightTwips());
    traceFloat("get", m_owner, "Height", height);
    return height;
}

} // namespace forms
