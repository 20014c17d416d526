#ifndef FORMS_FRAMEPACER_H
#define FORMS_FRAMEPACER_H

#include <cstdint>
#include <optional>

namespace forms {

class Clock;

// When the changes that a running handler makes are shown: at most once a
// display frame, each frame a whole display frame after the one before was
// shown. The clock is read only every so many stores, as reading it can cost
// more than the store itself (in a web page, a call out of WebAssembly): the
// stride follows the pace at which the handler's stores come, so that a frame
// still shows about when it is due.
class FramePacer
{
public:
    static constexpr std::int64_t FrameNanoseconds = 1'000'000'000 / 60;

    explicit FramePacer(const Clock &clock);

    void setClock(const Clock &clock);

    // A store inside a handler changed what is shown: whether a frame is due.
    bool isFrameDue();
    // The frame that was due has been shown.
    void frameShown();
    // The handler returned; the next one's stores keep a pace of their own.
    void handlerReturned();

private:
    void readClock();

    const Clock *m_clock;
    std::optional<std::int64_t> m_lastFrame;
    std::optional<std::int64_t> m_lastRead;
    std::int64_t m_nanosecondsPerStore = 0;
    std::int64_t m_now = 0;
    int m_storesSinceRead = 0;
    int m_storesBeforeRead = 0;
};

} // namespace forms

#endif
