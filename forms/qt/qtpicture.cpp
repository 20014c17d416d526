#include "qtpicture.h"
#include "pngdecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace forms {

namespace qt {

namespace {

// Sends standard error to nowhere while it lives. The image decoders tell of a
// damaged file there, Qt's through warnings and libpng's by printing its errors
// itself; but a picture either loads or raises the run-time error, whose report
// line is all that a program writes to standard error.
class QuietStandardError
{
public:
    QuietStandardError()
        : m_saved(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0))
    {
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && nowhere >= 0) {
            std::fflush(stderr);
            ::dup2(nowhere, STDERR_FILENO);
        }
        if (nowhere >= 0)
            ::close(nowhere);
    }

    ~QuietStandardError()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }

    QuietStandardError(const QuietStandardError &) = delete;
    QuietStandardError &operator=(const QuietStandardError &) = delete;

private:
    int m_saved;
};

// Reads the pixels of a file held in memory, the decoders kept quiet meanwhile.
class MemoryReader
{
public:
    MemoryReader(const QByteArray &bytes, PictureFormat format)
        : m_bytes(bytes), m_buffer(&m_bytes), m_reader(&m_buffer)
    {
        m_buffer.open(QIODevice::ReadOnly);
        // The format the file's header named: asked to guess, the reader would
        // load every image plugin in turn until one knew the data.
        const std::string_view name = formatName(format);
        m_reader.setFormat(QByteArray(name.data(), qsizetype(name.size())).toLower());
        m_reader.setAutoDetectImageFormat(false);
        m_reader.setAllocationLimit(int(PictureMemoryBudget / (1024 * 1024)));
    }

    QImageReader &reader() { return m_reader; }

private:
    QuietStandardError m_quiet;
    QByteArray m_bytes;
    QBuffer m_buffer;
    QImageReader m_reader;
};

// The threads that decode a window's pictures while it is made: they leave
// one processor to the making, which measured faster than taking them all.
QThreadPool &decodePool()
{
    static QThreadPool *const pool = [] {
        static QThreadPool created;
        created.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        return &created;
    }();
    return *pool;
}

} // namespace

QtPicture::QtPicture(PictureBytes bytes, const PictureInfo &info)
    : m_file(std::move(bytes)),
      m_bytes(QByteArray::fromRawData(m_file.view().data(), qsizetype(m_file.view().size()))),
      m_frames(info.frames),
      m_frame(info.shown),
      m_format(info.format),
      m_size(frameSize(info.shown))
{
}

QtPicture::~QtPicture()
{
    // The decode reads the bytes this picture holds.
    if (m_loading.valid())
        m_loading.wait();
}

void QtPicture::beginLoading(const QSize &atLeast, bool onAnotherThread)
{
    auto decode = std::make_shared<std::packaged_task<JpegDecode()>>([this, atLeast] {
        return decodeJpeg(m_bytes, atLeast);
    });
    m_loading = decode->get_future();
    if (onAnotherThread)
        decodePool().start([decode] { (*decode)(); });
    else
        (*decode)();
}

PictureCodec::Outcome QtPicture::finishLoading() const
{
    JpegDecode loaded = m_loading.get();
    m_image = std::move(loaded.image);
    return loaded.outcome;
}

PictureCodec::Outcome QtPicture::check(int frame, const QSize &size, bool keep) const
{
    QImage image = decode(frame, size);
    if (image.isNull())
        return PictureCodec::Outcome::Damaged;
    if (keep)
        m_image = std::move(image);
    return PictureCodec::Outcome::Decoded;
}

QSize QtPicture::frameSize(int frame) const
{
    const PictureFrame &stored = m_frames[std::size_t(frame)];
    return QSize(stored.width, stored.height);
}

QImage QtPicture::decode(int frame, const QSize &size) const
{
    if (m_format == PictureFormat::Jpeg)
        return image(size);
    if (m_format == PictureFormat::Png) {
        const QImage whole = decodePng(m_bytes);
        return size == whole.size() || whole.isNull()
            ? whole
            : whole.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    MemoryReader memory(m_bytes, m_format);
    QImageReader &reader = memory.reader();
    if (frame > 0)
        reader.jumpToImage(frame);
    if (size != frameSize(frame))
        reader.setScaledSize(size);
    QImage image;
    reader.read(&image);
    image.setDevicePixelRatio(1);
    return image;
}

QImage QtPicture::image(const QSize &shown) const
{
    const QSize atLeast = shown.isEmpty() ? m_size : shown.boundedTo(m_size);
    const Size size = decodeSize(m_format, {m_size.width(), m_size.height()}, {atLeast.width(), atLeast.height()});
    if (m_format != PictureFormat::Jpeg) {
        if (m_image.size() != QSize(size.width, size.height))
            m_image = decode(m_frame, QSize(size.width, size.height));
        return m_image;
    }
    if (m_loading.valid())
        finishLoading();
    if (sharperDecode(m_format, {m_size.width(), m_size.height()}, {m_image.width(), m_image.height()},
                      {atLeast.width(), atLeast.height()})) {
        if (QImage decoded = decodeJpeg(m_bytes, atLeast).image; !decoded.isNull())
            m_image = std::move(decoded);
    }
    return m_image;
}

QImage QtPicture::sharpest(const QSize &box, qreal devicePixelRatio) const
{
    const int frame = chooseFrame(m_frames, {box.width(), box.height()}, devicePixelRatio);
    const QSize size = frameSize(frame);
    if (m_sharpest.size() != size)
        m_sharpest = decode(frame, size);
    // Drawn over the box, whichever image it is; set only when it changes, as
    // setting it detaches pixels that a caller may still share.
    const qreal ratio = qreal(size.width()) / box.width();
    if (!m_sharpest.isNull() && m_sharpest.devicePixelRatio() != ratio)
        m_sharpest.setDevicePixelRatio(ratio);
    return m_sharpest;
}

const QtPicture *QtPicture::of(const Picture &picture)
{
    return static_cast<const QtPicture *>(picture.data());
}

} // namespace qt

} // namespace forms
