#include "win32picturecodec.h"
#include "decodethread.h"
#include "win32picture.h"

#include <windows.h>

namespace forms {

namespace win32 {

namespace {

// A decode on the decode thread, while the window is made.
class ThreadDecode : public PictureCodec::Decode
{
public:
    ThreadDecode(std::shared_ptr<PictureData> picture, const PictureCodec::Request &request)
        : m_state(std::make_shared<State>())
    {
        m_state->done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        DecodeThread::instance().post([state = m_state, picture = std::move(picture), request] {
            state->outcome = decodeNow(*picture, request);
            if (state->done)
                SetEvent(state->done);
        });
    }

    ~ThreadDecode() override { wait(); }

    PictureCodec::Outcome wait() override
    {
        if (m_state->done)
            WaitForSingleObject(m_state->done, INFINITE);
        return m_state->outcome;
    }

    static PictureCodec::Outcome decodeNow(const PictureData &picture, const PictureCodec::Request &request)
    {
        const auto &kept = static_cast<const Win32Picture &>(picture);
        const bool decoded = kept.check(request.frame, {request.size.width, request.size.height},
                                        {request.box.width, request.box.height}, request.shown);
        return decoded ? PictureCodec::Outcome::Decoded : PictureCodec::Outcome::Damaged;
    }

private:
    // Shared with the work, which may outlive a decode that is never waited for.
    struct State
    {
        HANDLE done = nullptr;
        PictureCodec::Outcome outcome = PictureCodec::Outcome::Damaged;

        ~State()
        {
            if (done)
                CloseHandle(done);
        }
    };

    std::shared_ptr<State> m_state;
};

} // namespace

bool Win32PictureCodec::decodes(PictureFormat format) const
{
    return Win32Picture::decodes(format);
}

std::shared_ptr<PictureData> Win32PictureCodec::keep(std::string bytes, const PictureInfo &info)
{
    return std::make_shared<Win32Picture>(std::move(bytes), info);
}

std::unique_ptr<PictureCodec::Decode> Win32PictureCodec::decode(const std::shared_ptr<PictureData> &picture,
                                                                const Request &request)
{
    if (request.sideBySide)
        return std::make_unique<ThreadDecode>(picture, request);
    return finished(ThreadDecode::decodeNow(*picture, request));
}

} // namespace win32
} // namespace forms
