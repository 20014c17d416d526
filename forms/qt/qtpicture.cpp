#include "qtpicture.h"
#include "platform.h"
#include "reporttext.h"
#include "runtimeerror.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QtEndian>

#include <cstdio>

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
    explicit MemoryReader(const QByteArray &bytes)
        : m_bytes(bytes), m_buffer(&m_bytes), m_reader(&m_buffer)
    {
        m_buffer.open(QIODevice::ReadOnly);
    }

    QImageReader &reader() { return m_reader; }

private:
    QuietStandardError m_quiet;
    QByteArray m_bytes;
    QBuffer m_buffer;
    QImageReader m_reader;
};

} // namespace

QtPicture::QtPicture(QByteArray bytes, QList<PictureFrame> frames, int frame)
    : m_bytes(std::move(bytes)), m_frames(std::move(frames)), m_frame(frame), m_size(m_frames[frame].size)
{
}

QImage QtPicture::decode(int frame, const QSize &size) const
{
    MemoryReader memory(m_bytes);
    QImageReader &reader = memory.reader();
    if (frame > 0)
        reader.jumpToImage(frame);
    if (size != m_frames[frame].size)
        reader.setScaledSize(size);
    QImage image;
    reader.read(&image);
    image.setDevicePixelRatio(1);
    return image;
}

QImage QtPicture::image(const QSize &shown) const
{
    const QSize size = shown.isEmpty() ? m_size : shown.boundedTo(m_size);
    if (m_image.size() != size)
        m_image = decode(m_frame, size);
    return m_image;
}

QImage QtPicture::sharpest(qreal devicePixelRatio) const
{
    // The smallest image that covers every device pixel, else the largest;
    // between images of one size, the one of more colours.
    const QSize wanted = (QSizeF(m_size) * devicePixelRatio).toSize();
    int best = m_frame;
    const auto better = [&](const PictureFrame &a, const PictureFrame &b) {
        const bool aCovers = a.size.width() >= wanted.width() && a.size.height() >= wanted.height();
        const bool bCovers = b.size.width() >= wanted.width() && b.size.height() >= wanted.height();
        if (aCovers != bCovers)
            return aCovers;
        if (a.size != b.size)
            return aCovers ? a.size.width() < b.size.width() : a.size.width() > b.size.width();
        return a.depth > b.depth;
    };
    for (int frame = 0; frame < m_frames.size(); ++frame) {
        if (better(m_frames[frame], m_frames[best]))
            best = frame;
    }
    const QSize size = m_frames[best].size;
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
    MemoryReader memory(m_bytes);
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

const QtPicture *QtPicture::of(const Picture &picture)
{
    return static_cast<const QtPicture *>(picture.data());
}

} // namespace qt

namespace {

// Refused before decoding: a header may claim dimensions whose pixels would
// not fit in memory.
constexpr qint64 MaxPixels = 100'000'000;
constexpr int MaxSide = 32768;

// Icons are shown at the standard icon size where the file has it.
constexpr int IconSize = 32;

// Loading decodes every image of a file at no more than this size: enough to
// find a broken one at once, and quick however large the picture.
constexpr int CheckSide = 64;

[[noreturn]] void invalidPicture(const char *text, std::vector<std::string> arguments)
{
    throw RuntimeError(ErrorCode::InvalidPicture, text, std::move(arguments));
}

// The colour depth of each image of an icon file, from its directory.
QList<int> iconDepths(const QByteArray &bytes)
{
    QList<int> depths;
    if (bytes.size() < 6 || bytes.left(4) != QByteArray("\0\0\1\0", 4))
        return depths;
    const auto word = [&](qsizetype at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
    const int count = word(4);
    for (int i = 0; i < count && 6 + 16 * (i + 1) <= bytes.size(); ++i)
        depths << word(6 + 16 * i + 6);
    return depths;
}

// A PNG is a chain of chunks up to its end chunk, each giving its own length.
// The decoder allocates what a chunk claims before it reads it, so a few bytes
// claiming a gigabyte would take that much memory before they were refused.
bool isPngCutShort(const QByteArray &bytes)
{
    constexpr qsizetype Signature = 8;
    constexpr qsizetype ChunkFrame = 12; // length, type and checksum
    qsizetype at = Signature;
    while (at + ChunkFrame <= bytes.size()) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + at);
        if (length > quint64(bytes.size() - at - ChunkFrame))
            return true;
        if (bytes.mid(at + 4, 4) == "IEND")
            return false;
        at += ChunkFrame + length;
    }
    return true;
}

// A JPEG cut short still decodes, its missing part filled in grey; only the
// end-of-image marker after the first scan shows that the file is whole.
// Inside the scan data a 0xFF byte is always escaped, so the marker cannot
// appear there by chance.
bool isCutShort(const QByteArray &bytes, const QByteArray &format)
{
    if (format == "png")
        return isPngCutShort(bytes);
    if (format != "jpeg")
        return false;
    const qsizetype scan = bytes.indexOf("\xFF\xDA");
    return scan < 0 || bytes.indexOf("\xFF\xD9", scan) < 0;
}

void checkDimensions(const std::string &name, const QSize &size)
{
    if (size.width() > MaxSide || size.height() > MaxSide || qint64(size.width()) * size.height() > MaxPixels) {
        invalidPicture(ReportText::DimensionsTooLarge,
                       {std::to_string(size.width()), std::to_string(size.height()), name});
    }
}

int distanceFromIconSize(const QSize &size)
{
    return std::abs(size.width() - IconSize) + std::abs(size.height() - IconSize);
}

// The image shown of a file with several: the nearest to the standard icon
// size, and of two such the one of more colours.
bool shownBefore(const qt::PictureFrame &a, const qt::PictureFrame &b)
{
    const int distanceA = distanceFromIconSize(a.size);
    const int distanceB = distanceFromIconSize(b.size);
    return distanceA != distanceB ? distanceA < distanceB : a.depth > b.depth;
}

} // namespace

Picture platform::decodePicture(const std::string &name, const std::string &bytes)
{
    QByteArray data(bytes.data(), qsizetype(bytes.size()));
    qt::MemoryReader memory(data);
    QImageReader &reader = memory.reader();
    if (!reader.canRead())
        invalidPicture(ReportText::NotAPicture, {name});
    if (isCutShort(data, reader.format()))
        invalidPicture(ReportText::CutShort, {name});

    const QList<int> depths = reader.format() == "ico" ? iconDepths(data) : QList<int>();
    QList<qt::PictureFrame> frames;
    int shownFrame = -1;
    do {
        QSize size = reader.size();
        checkDimensions(name, size);
        if (!size.isEmpty()) {
            const QSize check = size.scaled(CheckSide, CheckSide, Qt::KeepAspectRatio);
            reader.setScaledSize(check.boundedTo(size).expandedTo(QSize(1, 1)));
        }
        QImage image;
        if (!reader.read(&image))
            invalidPicture(ReportText::InvalidPicture, {reader.errorString().toStdString(), name});
        // A format that tells no size before decoding was decoded in full.
        if (size.isEmpty())
            size = image.size();
        const qt::PictureFrame frame{size, depths.value(frames.size())};
        if (shownFrame < 0 || shownBefore(frame, frames[shownFrame]))
            shownFrame = int(frames.size());
        frames << frame;
    } while (reader.jumpToNextImage());

    const QSize shown = frames[shownFrame].size;
    return Picture(name, shown.width(), shown.height(),
                   std::make_shared<qt::QtPicture>(std::move(data), std::move(frames), shownFrame));
}

Picture platform::resourcePicture(std::string_view name)
{
    QFile file(QStringLiteral(":/") + QString::fromUtf8(name.data(), qsizetype(name.size())));
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(ErrorCode::FileNotFound, ReportText::FileNotFound, {std::string(name)});
    const QByteArray bytes = file.readAll();
    return decodePicture(std::string(name), bytes.toStdString());
}

} // namespace forms
