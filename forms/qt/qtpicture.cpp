#include "qtpicture.h"
#include "platform.h"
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

QtPicture::QtPicture(QByteArray bytes, int frame, QSize size)
    : m_bytes(std::move(bytes)), m_frame(frame), m_size(size)
{
}

QImage QtPicture::image(const QSize &shown) const
{
    const QSize size = shown.isEmpty() ? m_size : shown.boundedTo(m_size);
    if (m_image.size() == size)
        return m_image;
    MemoryReader memory(m_bytes);
    QImageReader &reader = memory.reader();
    if (m_frame > 0)
        reader.jumpToImage(m_frame);
    if (size != m_size)
        reader.setScaledSize(size);
    QImage image;
    reader.read(&image);
    image.setDevicePixelRatio(1);
    m_image = image;
    return m_image;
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

[[noreturn]] void invalidPicture(const std::string &name, const QString &reason)
{
    throw RuntimeError(ErrorCode::InvalidPicture,
                       "Invalid picture (" + reason.toStdString() + "): " + name);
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
        invalidPicture(name, QStringLiteral("dimensions too large, %1 x %2").arg(size.width()).arg(size.height()));
    }
}

int distanceFromIconSize(const QSize &size)
{
    return std::abs(size.width() - IconSize) + std::abs(size.height() - IconSize);
}

} // namespace

Picture platform::decodePicture(const std::string &name, const std::string &bytes)
{
    QByteArray data(bytes.data(), qsizetype(bytes.size()));
    qt::MemoryReader memory(data);
    QImageReader &reader = memory.reader();
    if (!reader.canRead())
        invalidPicture(name, QStringLiteral("not a picture"));
    if (isCutShort(data, reader.format()))
        invalidPicture(name, QStringLiteral("file cut short"));

    int shownFrame = -1;
    QSize shownSize;
    int frame = 0;
    do {
        QSize size = reader.size();
        checkDimensions(name, size);
        if (!size.isEmpty()) {
            const QSize check = size.scaled(CheckSide, CheckSide, Qt::KeepAspectRatio);
            reader.setScaledSize(check.boundedTo(size).expandedTo(QSize(1, 1)));
        }
        QImage image;
        if (!reader.read(&image))
            invalidPicture(name, reader.errorString());
        // A format that tells no size before decoding was decoded in full.
        if (size.isEmpty())
            size = image.size();
        if (shownFrame < 0 || distanceFromIconSize(size) < distanceFromIconSize(shownSize)) {
            shownFrame = frame;
            shownSize = size;
        }
        ++frame;
    } while (reader.jumpToNextImage());

    return Picture(name, shownSize.width(), shownSize.height(),
                   std::make_shared<qt::QtPicture>(std::move(data), shownFrame, shownSize));
}

Picture platform::resourcePicture(std::string_view name)
{
    QFile file(QStringLiteral(":/") + QString::fromUtf8(name.data(), qsizetype(name.size())));
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(ErrorCode::FileNotFound, "File not found: " + std::string(name));
    const QByteArray bytes = file.readAll();
    return decodePicture(std::string(name), bytes.toStdString());
}

} // namespace forms
