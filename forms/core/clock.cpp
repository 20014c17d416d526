/*
 * Supplies the default Clock from std::chrono::steady_clock, in nanoseconds from an unspecified
 * start, so only the difference between two readings means anything.
 */
#include "clock.h"

#include <chrono>

namespace forms {

namespace {

class SteadyClock : public Clock
{
public:
    std::int64_t nanoseconds() const override
    {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
    }
};

} // namespace

Clock::~Clock() = default;

const Clock &steadyClock()
{
    static const SteadyClock clock;
    return clock;
}

} // namespace forms
