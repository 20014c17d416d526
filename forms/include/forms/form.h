#ifndef FORMS_FORM_H
#define FORMS_FORM_H

#include "control.h"
#include "property.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace forms {

class ComboBox;
class FormPeer;
class Image;
class RuntimeError;
class Surface;
class TextBox;
struct FormLayout;
struct PeerRequest;

enum class Event { Load, Click, DblClick, Timer };

std::string_view eventName(Event event);

// A window built from its stored layout. A program derives its Form1 from it,
// binds its controls by name and registers its handlers.
class Form : public Control
{
public:
    explicit Form(const FormLayout &layout);
    ~Form() override;

    OuterHeightProperty Height;

    const FormLayout &formLayout() const { return m_layout; }
    double twipsPerUnitX() const;
    double twipsPerUnitY() const;
    const Picture &picture() const { return m_picture; }
    double outerHeightTwips() const;

    // Front to back, as stored.
    const std::vector<std::unique_ptr<Control>> &controls() const { return m_controls; }
    Control *findControl(std::string_view name) const;


    // The controls that take the focus, in the order Tab moves it; the first
    // has it when the window opens.
    std::vector<Control *> focusOrder() const;
    // Where Tab (or Shift+Tab) moves the focus from a control: round from the
    // last to the first where the backend's window keeps the keys, else null
    // past either end, as it is from a control out of the order.
    Control *nextInFocusOrder(const Control *from, bool backwards) const;
    // A window with no control to take the focus takes it itself, so that
    // Space can raise its Click, as a click on no control does.
    bool isClickableFromKeyboard() const { return m_clickableFromKeyboard; }

    // Raises Load and shows the window; false when a run-time error ended the program.
    bool start();

    bool isDispatching() const { return m_dispatching; }
    bool hasEnded() const { return m_ended; }

protected:
    template <class F>
    void on(Control &source, Event event, void (F::*handler)())
    {
        m_handlers.push_back({&source, event, [this, handler] { (static_cast<F *>(this)->*handler)(); }});
    }

    Image &image(std::string_view name) const;
    ComboBox &comboBox(std::string_view name) const;
    TextBox &textBox(std::string_view name) const;
    Control &control(std::string_view name) const;

private:
    friend class FormAccess;

    FormPeer *formPeer() const { return m_formPeer; }
    // Null until the window exists.
    Surface *surface() const { return m_surface.get(); }
    // Runs the handler of an event to its end; a run-time error ends the program.
    void dispatch(Control &source, Event event);

    struct Handler
    {
        Control *source;
        Event event;
        std::function<void()> run;
    };

    template <class T>
    T &typed(std::string_view name) const;
    void fail(const RuntimeError &error);

    const FormLayout &m_layout;
    Picture m_picture;
    std::vector<std::unique_ptr<Control>> m_controls;
    std::vector<Handler> m_handlers;
    FormPeer *m_formPeer = nullptr;
    std::unique_ptr<Surface> m_surface;
    bool m_clickableFromKeyboard = false;
    bool m_dispatching = false;
    bool m_ended = false;
};

} // namespace forms

#endif
