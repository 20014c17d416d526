#ifndef GTEST_INTERNAL_CUSTOM_GTEST_PORT_H
#define GTEST_INTERNAL_CUSTOM_GTEST_PORT_H

// GoogleTest's settings for the Windows builds, where mingw-w64's win32 thread
// model has no std::mutex for GoogleTest's own Notification. This one needs
// none: only GoogleTest's thread helper waits on it, and the tests start no
// thread.

#include <atomic>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification
{
public:
    Notification() = default;
    Notification(const Notification &) = delete;
    Notification &operator=(const Notification &) = delete;

    void Notify() { m_notified.store(true, std::memory_order_release); }
    void WaitForNotification()
    {
        while (!m_notified.load(std::memory_order_acquire)) {
        }
    }

private:
    std::atomic<bool> m_notified = false;
};

} // namespace testing::internal

#endif
