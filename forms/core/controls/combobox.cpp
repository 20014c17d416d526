/*
 * Turns wheel movement into steps and chosen items into Click events: wheel() calls step(), which
 * calls choose(), which sets the peer's text and then dispatches. The current item is found by its
 * text, as no index is stored.
 */
#include "combobox.h"
#include "backend.h"
#include "form.h"
#include "formaccess.h"
#include "layout.h"

#include <algorithm>

namespace forms {

namespace {

constexpr int WheelNotch = 120;

} // namespace

std::span<const std::u16string_view> ComboBox::items() const
{
    return layout().list;
}

void ComboBox::choose(int item)
{
    if (item < 0 || std::size_t(item) >= items().size())
        return;
    if (ControlPeer *shown = peer())
        shown->setText(items()[std::size_t(item)]);
    FormAccess::dispatch(form(), *this, Event::Click);
}

void ComboBox::step(int by)
{
    const int count = int(items().size());
    const std::u16string text = peer() ? peer()->text() : std::u16string();
    const auto found = std::find(items().begin(), items().end(), text);
    const int from = found == items().end() ? -1 : int(found - items().begin());
    // A text that is no item counts as outside the list: a step of 1 lands on item 0, a step of -1
    // on the last. With an empty list that gives 0 or -1, and the range test below rejects both.
    const int to = from < 0 ? (by > 0 ? 0 : count - 1) : from + by;
    if (to >= 0 && to < count && to != from)
        choose(to);
}

void ComboBox::wheel(int delta, bool hasFocus)
{
    if (!hasFocus) {
        m_wheelRest = 0;
        return;
    }
    m_wheelRest += delta;
    // Deltas of 50, 50 and 50 make one step and leave 30 for the next; losing the focus drops that
    // rest.
    while (m_wheelRest >= WheelNotch || m_wheelRest <= -WheelNotch) {
        const int by = m_wheelRest > 0 ? 1 : -1;
        m_wheelRest -= by * WheelNotch;
        step(by);
    }
}

std::unique_ptr<ControlPeer> ComboBox::createPeer(Backend &backend, FormPeer &window, const PeerRequest &request)
{
    return backend.createComboBox(window, *this, request);
}

} // namespace forms
