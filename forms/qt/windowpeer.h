#ifndef FORMS_WINDOWPEER_H
#define FORMS_WINDOWPEER_H

#include "form.h"
#include "formpeer.h"

#include <memory>

namespace forms::qt {

class FormWindow;

// The form's side of its window: shows and ends it, and is the host on which
// the form's surface is painted.
class WindowPeer : public FormPeer
{
public:
    explicit WindowPeer(std::unique_ptr<FormWindow> window);
    ~WindowPeer() override;

    FormWindow *window() const { return m_window.get(); }

    // The surface's host: a widget that Qt paints when it will, or at once.
    bool isShown() const override;
    void invalidate(const Rect &rect) override;
    void repaintNow(const std::vector<Rect> &rects) override;
    Size textSize(std::u16string_view text, const Font *font) const override;

    void setFocusOrder(const std::vector<Control *> &order) override;
    void show() override;
    std::optional<double> shownOuterHeight() const override;
    void end(int status) override;

private:
    std::unique_ptr<FormWindow> m_window;
};

} // namespace forms::qt

#endif
