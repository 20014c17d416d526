#ifndef FORMS_QT_TEXTBOXPEER_H
#define FORMS_QT_TEXTBOXPEER_H

#include "widgetpeer.h"

namespace forms {
class TextBox;
}

namespace forms::qt {

// A text box as a line edit, which tells assistive technology of every text
// written into it, the same text again included.
class TextBoxPeer : public WidgetPeer
{
public:
    TextBoxPeer(TextBox &box, const PeerRequest &request, QWidget *window);

    std::u16string text() const override;
    void setText(std::u16string_view text) override;
};

} // namespace forms::qt

#endif
