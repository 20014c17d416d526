#include "framepacer.h"
#include "clock.h"

#include <algorithm>

namespace forms {

namespace {

// However fast stores come, the clock is read at least once in this many, so
// that a handler whose stores slow down at once shows its next frame soon.
constexpr int MaxStoresBeforeRead = 256;

} // namespace

FramePacer::FramePacer(const Clock &clock)
    : m_clock(&clock)
{
}

void FramePacer::setClock(const Clock &clock)
{
    m_clock = &clock;
    m_lastFrame.reset();
    handlerReturned();
}

bool FramePacer::isFrameDue()
{
    if (++m_storesSinceRead <= m_storesBeforeRead)
        return false;
    readClock();
    if (!m_lastFrame || m_now - *m_lastFrame >= FrameNanoseconds)
        return true;
    // The clock is read again about halfway to the frame at the pace of the
    // last stores, so that each read comes nearer; a clock too coarse to have
    // moved since the last read lets the stride grow.
    const std::int64_t remaining = FrameNanoseconds - (m_now - *m_lastFrame);
    m_storesBeforeRead = m_nanosecondsPerStore > 0
        ? int(std::min<std::int64_t>(remaining / 2 / m_nanosecondsPerStore, MaxStoresBeforeRead))
        : std::min(2 * m_storesBeforeRead + 1, MaxStoresBeforeRead);
    return false;
}

void FramePacer::frameShown()
{
    // Counted from when the window has shown it: a window that waits for the
    // display to show it takes none of the handler's next frame.
    readClock();
    m_lastFrame = m_now;
    m_storesBeforeRead = m_nanosecondsPerStore > 0
        ? int(std::min<std::int64_t>(FrameNanoseconds / 2 / m_nanosecondsPerStore, MaxStoresBeforeRead))
        : 0;
}

void FramePacer::handlerReturned()
{
    m_lastRead.reset();
    m_nanosecondsPerStore = 0;
    m_storesSinceRead = 0;
    m_storesBeforeRead = 0;
}

void FramePacer::readClock()
{
    m_now = m_clock->nanoseconds();
    // The pace is learnt from stores alone: not across a frame being shown.
    if (m_lastRead && m_storesSinceRead > 0 && m_now > *m_lastRead)
        m_nanosecondsPerStore = std::max<std::int64_t>(1, (m_now - *m_lastRead) / m_storesSinceRead);
    m_lastRead = m_now;
    m_storesSinceRead = 0;
}

} // namespace forms
