/*
 * Collects decodes begun by a codec and turns their outcomes into at most one run-time error. The
 * open batch is a single pointer shared by all loading; each batch remembers the one before it, so
 * batches nest and must end in the reverse order of their making.
 */
#include "picturebatch.h"
#include "pictureinfo.h"
#include "reporttext.h"

#include <optional>
#include <utility>

namespace forms {

namespace {

PictureBatch *openBatch = nullptr;

} // namespace

PictureCodec::Decode::~Decode() = default;

PictureCodec::~PictureCodec() = default;

namespace {

class FinishedDecode : public PictureCodec::Decode
{
public:
    explicit FinishedDecode(PictureCodec::Outcome outcome)
        : m_outcome(outcome)
    {
    }

    PictureCodec::Outcome wait() override { return m_outcome; }

private:
    PictureCodec::Outcome m_outcome;
};

} // namespace

std::unique_ptr<PictureCodec::Decode> PictureCodec::finished(Outcome outcome)
{
    return std::make_unique<FinishedDecode>(outcome);
}

PictureBatch::PictureBatch()
    : m_previous(std::exchange(openBatch, this))
{
}

PictureBatch::~PictureBatch()
{
    openBatch = m_previous;
    // A decode may still read the bytes of its picture.
    for (Pending &pending : m_pending)
        pending.decode->wait();
}

void PictureBatch::finish()
{
    // Closed before the waiting, as finishInOrder may throw. Emptying m_pending leaves the
    // destructor nothing to wait for a second time.
    openBatch = m_previous;
    finishInOrder(std::exchange(m_pending, {}));
}

PictureBatch *PictureBatch::current()
{
    return openBatch;
}

void PictureBatch::add(std::vector<Pending> decodes)
{
    for (Pending &decode : decodes)
        m_pending.push_back(std::move(decode));
}

void PictureBatch::finishInOrder(std::vector<Pending> pending)
{
    // The first failure is kept, not thrown at once, so that the later decodes are still waited
    // for. Outcomes of Decoded, Damaged and CutShort raise Damaged, with the second picture's
    // name.
    std::optional<std::pair<PictureCodec::Outcome, std::string>> failed;
    for (Pending &decode : pending) {
        const PictureCodec::Outcome outcome = decode.decode->wait();
        if (outcome != PictureCodec::Outcome::Decoded && !failed)
            failed.emplace(outcome, std::move(decode.name));
    }
    if (failed)
        refusePicture(failed->first == PictureCodec::Outcome::CutShort ? ReportText::CutShort : ReportText::Damaged,
                      failed->second);
}

} // namespace forms
