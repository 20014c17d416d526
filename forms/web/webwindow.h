#ifndef FORMS_WEB_WEBWINDOW_H
#define FORMS_WEB_WEBWINDOW_H

#include "form.h"
#include "formpeer.h"

#include <string>
#include <vector>

namespace forms {
struct WindowRequest;
}

namespace forms::web {

// A form's window in the page: a frame with the caption, and a client area
// whose canvas the surface paints and over which the windowed controls lie.
class WebWindow : public FormPeer
{
public:
    WebWindow(Form &form, const WindowRequest &request);

    Size textSize(std::u16string_view text, const Font *font) const override;
    bool isShown() const override;
    void invalidate(const Rect &rect) override;
    void repaintNow(const std::vector<Rect> &rects) override;

    void addWindowless(Control &control, const PeerRequest &request) override;
    void setFocusOrder(const std::vector<Control *> &order) override;
    void show() override;
    std::optional<double> shownOuterHeight() const override;
    void end(int status) override;

    // Paints what changed since the last paint; the page calls it once each
    // event has been handled.
    void paintChanges();

private:
    void paint(const Rect &rect);
    // Tells screen readers which pictures and labels can be seen now.
    void describeInSight();

    Form &m_form;
    Size m_clientSize;
    Rect m_changed;
    bool m_shown = false;
    std::vector<signed char> m_inSight; // of the surface's windowless controls: -1 not yet told
};

} // namespace forms::web

#endif
