#ifndef FORMS_DECODETHREAD_H
#define FORMS_DECODETHREAD_H

#include <windows.h>

#include <deque>
#include <functional>

namespace forms::win32 {

// The thread that decodes a window's pictures while the window is made, one
// after the other, leaving the other processors to the making. It lives in
// the process's multithreaded COM apartment, which it keeps for the process's
// life, so that no imaging object it makes goes when a decode ends.
class DecodeThread
{
public:
    static DecodeThread &instance();

    // Runs the work on the thread, or at once where no thread could be made.
    void post(std::function<void()> work);

private:
    DecodeThread();
    static DWORD WINAPI run(void *thread);

    CRITICAL_SECTION m_lock;
    HANDLE m_waiting = nullptr; // a semaphore counting the work queued
    HANDLE m_thread = nullptr;
    std::deque<std::function<void()>> m_queue;
};

} // namespace forms::win32

#endif
