#include "qtpicture.h"
#include "platform.h"
#include "reporttext.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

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

// The JPEGs of the window being made, decoding on other threads while its
// controls are made, in the order they were loaded.
struct LoadingPicture
{
    std::string name;
    std::shared_ptr<const QtPicture> data;
};

struct WindowPictures
{
    bool open = false;
    std::vector<LoadingPicture> loading;
};

WindowPictures &windowPictures()
{
    static WindowPictures pictures;
    return pictures;
}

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

void refuseUnlessDecoded(JpegDecode::Outcome outcome, const std::string &name)
{
    if (outcome == JpegDecode::Outcome::CutShort)
        refusePicture(ReportText::CutShort, name);
    if (outcome == JpegDecode::Outcome::Damaged)
        refusePicture(ReportText::Damaged, name);
}

// Whether the pixels of a decode of the given size fit the memory a picture may take.
bool withinBudget(const QSize &decode)
{
    return qint64(decode.width()) * decode.height() * 4 <= PictureMemoryBudget;
}

} // namespace

QtPicture::QtPicture(std::string bytes, const PictureInfo &info)
    : m_file(std::move(bytes)),
      m_bytes(QByteArray::fromRawData(m_file.data(), qsizetype(m_file.size()))),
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

JpegDecode::Outcome QtPicture::finishLoading() const
{
    JpegDecode loaded = m_loading.get();
    m_image = std::move(loaded.image);
    return loaded.outcome;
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
    const QSize size = shown.isEmpty() ? m_size : shown.boundedTo(m_size);
    if (m_format != PictureFormat::Jpeg) {
        if (m_image.size() != size)
            m_image = decode(m_frame, size);
        return m_image;
    }
    if (m_loading.valid())
        finishLoading();
    // The decode kept serves every box it covers; a larger one, within the
    // memory that a picture may take, replaces it.
    const bool covered = m_image.width() >= size.width() && m_image.height() >= size.height();
    if (!covered && withinBudget(jpegScaledSize(m_size, size))) {
        if (QImage decoded = decodeJpeg(m_bytes, size).image; !decoded.isNull())
            m_image = std::move(decoded);
    }
    return m_image;
}

QImage QtPicture::sharpest(qreal devicePixelRatio) const
{
    // The smallest image that covers every device pixel, else the largest;
    // between images of one size, the one of more colours.
    const QSize wanted = (QSizeF(m_size) * devicePixelRatio).toSize();
    int best = m_frame;
    const auto better = [&](const PictureFrame &a, const PictureFrame &b) {
        const bool aCovers = a.width >= wanted.width() && a.height >= wanted.height();
        const bool bCovers = b.width >= wanted.width() && b.height >= wanted.height();
        if (aCovers != bCovers)
            return aCovers;
        if (a.width != b.width || a.height != b.height)
            return aCovers ? a.width < b.width : a.width > b.width;
        return a.depth > b.depth;
    };
    for (int frame = 0; frame < int(m_frames.size()); ++frame) {
        if (better(m_frames[std::size_t(frame)], m_frames[std::size_t(best)]))
            best = frame;
    }
    const QSize size = frameSize(best);
    if (m_sharpest.isNull() || m_sharpest.size() != size) {
        m_sharpest = decode(best, size);
        m_sharpest.setDevicePixelRatio(qreal(size.width()) / m_size.width());
    }
    return m_sharpest;
}

QIcon QtPicture::icon() const
{
    if (!m_icon.isNull())
        return m_icon;
    MemoryReader memory(m_bytes, m_format);
    QImageReader &reader = memory.reader();
    do {
        QImage image;
        if (reader.read(&image)) {
            image.setDevicePixelRatio(1);
            m_icon.addPixmap(QPixmap::fromImage(image));
        }
    } while (reader.jumpToNextImage());
    return m_icon;
}

QSize QtPicture::loadSize(const PictureInfo &info, Size shownAt)
{
    const PictureFrame &natural = info.frames[std::size_t(info.shown)];
    const QSize box = (QSizeF(shownAt.width, shownAt.height) * qGuiApp->devicePixelRatio()).toSize();
    const QSize decode = jpegScaledSize(QSize(natural.width, natural.height), box);
    if (box.isEmpty() || !withinBudget(decode))
        return QSize(1, 1);
    return box;
}

const QtPicture *QtPicture::of(const Picture &picture)
{
    return static_cast<const QtPicture *>(picture.data());
}

} // namespace qt

void platform::beginWindowPictures()
{
    qt::windowPictures().open = true;
}

void platform::finishWindowPictures()
{
    qt::WindowPictures &window = qt::windowPictures();
    window.open = false;
    // Those after the first failure finish on their own; a picture waits for
    // its decode before it goes.
    for (const qt::LoadingPicture &picture : std::exchange(window.loading, {}))
        qt::refuseUnlessDecoded(picture.data->finishLoading(), picture.name);
}

Picture platform::decodePicture(const std::string &name, std::string bytes, const PictureInfo &info, Size shownAt)
{
    const PictureFrame &shown = info.frames[std::size_t(info.shown)];
    if (info.format == PictureFormat::Jpeg) {
        auto picture = std::make_shared<qt::QtPicture>(std::move(bytes), info);
        // Decoded for its first paint where that is known, else at its
        // smallest scale; either decode finds where the data ends.
        const QSize atLeast = qt::QtPicture::loadSize(info, shownAt);
        qt::WindowPictures &window = qt::windowPictures();
        picture->beginLoading(atLeast, window.open);
        if (window.open)
            window.loading.push_back({name, picture});
        else
            qt::refuseUnlessDecoded(picture->finishLoading(), name);
        return Picture(name, shown.width, shown.height, std::move(picture));
    }
    {
        // A view of the bytes, which move into the picture once checked.
        const QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
        qt::MemoryReader memory(data, info.format);
        QImageReader &reader = memory.reader();
        // A machine without the format's image plugin cannot show it.
        if (!reader.canRead())
            refuseFormat(formatName(info.format), name);
        // Of an animation the first image is the picture, the only one inspected.
        for (std::size_t frame = 0; frame < info.frames.size(); ++frame) {
            const Size check = checkSize(info.frames[frame]);
            reader.setScaledSize(QSize(check.width, check.height));
            if (frame > 0 && !reader.jumpToNextImage())
                break;
            QImage image;
            if (!reader.read(&image))
                refusePicture(ReportText::Damaged, name);
        }
    }
    return Picture(name, shown.width, shown.height, std::make_shared<qt::QtPicture>(std::move(bytes), info));
}

} // namespace forms
