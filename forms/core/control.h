#ifndef FORMS_CONTROL_H
#define FORMS_CONTROL_H

#include <memory>
#include <string>
#include <string_view>

namespace forms {

class Form;
struct ControlLayout;

// The backend's side of a windowed control, which holds what the user may change.
class ControlPeer
{
public:
    virtual ~ControlPeer();
    virtual std::u16string text() const { return {}; }
    virtual void setText(std::u16string_view) {}
};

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
