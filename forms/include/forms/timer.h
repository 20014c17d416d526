#ifndef FORMS_TIMER_H
#define FORMS_TIMER_H

#include "control.h"

namespace forms {

// An invisible control that raises Timer every Interval milliseconds while it
// is enabled.
class Timer : public Control
{
public:
    Timer(Form &form, const ControlLayout &layout);

    int interval() const;
    // Whether it runs from the start: enabled, with an interval that fires.
    bool runsFromStart() const;

    void tick();

    std::unique_ptr<ControlPeer> createPeer(Backend &backend, FormPeer &window,
                                            const PeerRequest &request) override;
};

} // namespace forms

#endif
