#include "decodethread.h"

#include <objbase.h>

#include <utility>

namespace forms::win32 {

DecodeThread &DecodeThread::instance()
{
    // Never destroyed: the thread may still wait for work when the program ends.
    static DecodeThread *const thread = new DecodeThread;
    return *thread;
}

DecodeThread::DecodeThread()
{
    // Everything the thread touches is ready before it starts.
    InitializeCriticalSection(&m_lock);
    m_waiting = CreateSemaphoreW(nullptr, 0, LONG_MAX, nullptr);
    m_thread = m_waiting ? CreateThread(nullptr, 0, run, this, 0, nullptr) : nullptr;
}

void DecodeThread::post(std::function<void()> work)
{
    if (!m_thread) {
        work();
        return;
    }
    EnterCriticalSection(&m_lock);
    m_queue.push_back(std::move(work));
    LeaveCriticalSection(&m_lock);
    ReleaseSemaphore(m_waiting, 1, nullptr);
}

DWORD WINAPI DecodeThread::run(void *thread)
{
    auto *self = static_cast<DecodeThread *>(thread);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    for (;;) {
        WaitForSingleObject(self->m_waiting, INFINITE);
        EnterCriticalSection(&self->m_lock);
        std::function<void()> work = std::move(self->m_queue.front());
        self->m_queue.pop_front();
        LeaveCriticalSection(&self->m_lock);
        work();
    }
}

} // namespace forms::win32
