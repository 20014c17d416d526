#ifndef FORMS_WINDOWPEER_H
#define FORMS_WINDOWPEER_H

#include "form.h"

#include <memory>

namespace forms::qt {

class FormWindow;

class WindowPeer : public FormPeer
{
public:
    explicit WindowPeer(std::unique_ptr<FormWindow> window);
    ~WindowPeer() override;

    FormWindow *window() const { return m_window.get(); }

    void show() override;
    std::optional<double> shownOuterHeightTwips() const override;
    void end(int status) override;

private:
    std::unique_ptr<FormWindow> m_window;
};

} // namespace forms::qt

#endif
