#ifndef FORMS_WEB_LISTPEER_H
#define FORMS_WEB_LISTPEER_H

#include "elementpeer.h"

namespace forms {
class ComboBox;
struct PeerRequest;
}

namespace forms::web {

// A drop-down list as a combobox of the page: a text field, its arrow and a
// list box, which hand every choice, step and turn of the wheel to the core.
class ListPeer : public ElementPeer
{
public:
    ListPeer(const ComboBox &list, const PeerRequest &request);
};

} // namespace forms::web

#endif
