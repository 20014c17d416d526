/*
 * Decodes pictures through Win32Picture, either before decode() returns or on the decode thread
 * when the request is marked sideBySide. Both ways go through decodeNow, so a request means the
 * same in each; a ThreadDecode hands over its outcome through an event that wait() blocks on.
 */
#include "win32picturecodec.h"
#include "decodethread.h"
#include "win32picture.h"

#include <windows.h>

namespace forms {

namespace win32 {

namespace {

PictureCodec::Outcome decodeNow(const PictureData &picture, const PictureCodec::Request &request)
{
    // The cast is unchecked, so the picture must be one that keep() made.
    const auto &kept = static_cast<const Win32Picture &>(picture);
    const bool decoded = kept.check(request.frame, {request.size.width, request.size.height},
                                    {request.box.width, request.box.height}, request.shown);
    return decoded ? PictureCodec::Outcome::Decoded : PictureCodec::Outcome::Damaged;
}

// A decode on the decode thread, while the window is made; waited for before
// it goes, so that the work never outlives it.
class ThreadDecode : public PictureCodec::Decode
{
public:
    ThreadDecode(std::shared_ptr<PictureData> picture, const PictureCodec::Request &request)
        : m_done(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
        // With no event to wait on, the decode runs here and wait() just returns its outcome.
        if (!m_done) {
            m_outcome = decodeNow(*picture, request);
            return;
        }
        // The task shares ownership of the picture but holds a bare this, which is why the
        // destructor has to wait.
        DecodeThread::instance().post([this, picture = std::move(picture), request] {
            m_outcome = decodeNow(*picture, request);
            SetEvent(m_done);
        });
    }

    ~ThreadDecode() override
    {
        wait();
        if (m_done)
            CloseHandle(m_done);
    }

    PictureCodec::Outcome wait() override
    {
        // The event is manual-reset and stays set, so the destructor can wait again after a caller
        // has.
        if (m_done)
            WaitForSingleObject(m_done, INFINITE);
        return m_outcome;
    }

private:
    HANDLE m_done;
    PictureCodec::Outcome m_outcome = PictureCodec::Outcome::Damaged;
};

} // namespace

bool Win32PictureCodec::decodes(PictureFormat format) const
{
    return Win32Picture::decodes(format);
}

std::shared_ptr<PictureData> Win32PictureCodec::keep(PictureBytes bytes, const PictureInfo &info)
{
    return std::make_shared<Win32Picture>(std::move(bytes), info);
}

std::unique_ptr<PictureCodec::Decode> Win32PictureCodec::decode(const std::shared_ptr<PictureData> &picture,
                                                                const Request &request)
{
    if (request.sideBySide)
        return std::make_unique<ThreadDecode>(picture, request);
    return finished(decodeNow(*picture, request));
}

} // namespace win32
} // namespace forms
