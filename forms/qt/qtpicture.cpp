#include "qtpicture.h"
#include "platform.h"
#include "runtimeerror.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace forms {

namespace qt {

QtPicture::QtPicture(QImage image, QIcon icon)
    : m_image(std::move(image)), m_icon(std::move(icon))
{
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

[[noreturn]] void invalidPicture(const std::string &name, const QString &reason)
{
    throw RuntimeError(ErrorCode::InvalidPicture,
                       "Invalid picture (" + reason.toStdString() + "): " + name);
}

} // namespace

Picture platform::decodePicture(const std::string &name, const std::string &bytes)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        invalidPicture(name, QStringLiteral("not a picture"));
    const QSize claimed = reader.size();
    if (claimed.width() > MaxSide || claimed.height() > MaxSide
        || qint64(claimed.width()) * claimed.height() > MaxPixels) {
        invalidPicture(name, QStringLiteral("dimensions too large, %1 x %2")
                                 .arg(claimed.width()).arg(claimed.height()));
    }

    QIcon icon;
    QImage shown;
    do {
        QImage image;
        if (!reader.read(&image))
            invalidPicture(name, reader.errorString());
        image.setDevicePixelRatio(1);
        icon.addPixmap(QPixmap::fromImage(image));
        const auto distance = [](const QImage &candidate) {
            return std::abs(candidate.width() - IconSize) + std::abs(candidate.height() - IconSize);
        };
        if (shown.isNull() || distance(image) < distance(shown))
            shown = image;
    } while (reader.jumpToNextImage());

    const int width = shown.width();
    const int height = shown.height();
    return Picture(name, width, height, std::make_shared<qt::QtPicture>(std::move(shown), std::move(icon)));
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
