#ifndef FORMS_CLOCK_H
#define FORMS_CLOCK_H

#include <cstdint>

namespace forms {

// The time that paces repaints; tests give a clock of their own.
class Clock
{
public:
    virtual ~Clock();
    virtual std::int64_t nanoseconds() const = 0;
};

// A monotonic clock of the system.
const Clock &steadyClock();

} // namespace forms

#endif
