#ifndef FORMS_CONTROL_H
#define FORMS_CONTROL_H

#include "geometry.h"

#include <memory>
#include <string>
#include <string_view>

namespace forms {

class Backend;
class Form;
class FormPeer;
class Painter;
class SurfaceHost;
struct ControlLayout;
struct PeerRequest;

// The backend's side of a control: a native control, or a timer, which holds
// what the user may change.
class ControlPeer
{
public:
    virtual ~ControlPeer();
    virtual std::u16string text() const { return {}; }
    virtual void setText(std::u16string_view) {}
    // Tells assistive technology, without taking the focus, what the
    // control now says.
    virtual void announce(std::u16string_view) {}
};

// One control of a window. A class of control keeps its properties and rules
// in a class of its own, derived from this one.
class Control
{
public:
    // layout is null for the form itself.
    Control(Form &form, std::string_view name, const ControlLayout *layout);
    virtual ~Control();

    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    const std::string &name() const { return m_name; }
    Form &form() const { return m_form; }
    const ControlLayout &layout() const { return *m_layout; }

    ControlPeer *peer() const { return m_peer.get(); }
    void attach(std::unique_ptr<ControlPeer> peer);

    // A windowed or invisible control asks the backend for its peer; a
    // windowless one has none.
    virtual std::unique_ptr<ControlPeer> createPeer(Backend &, FormPeer &, const PeerRequest &) { return nullptr; }

    // A windowless control: the rectangle it covers on its window, and how it
    // paints itself there, the part outside exposed left alone.
    virtual Rect surfaceRect(const SurfaceHost &host) const;
    virtual void paint(Painter &, const Rect &, const Rect &) const {}

    // Lets a control adapt to a new picture before its peer shows it.
    virtual void pictureAssigned() {}

private:
    Form &m_form;
    std::string m_name;
    const ControlLayout *m_layout;
    std::unique_ptr<ControlPeer> m_peer;
};

} // namespace forms

#endif
