#include "qtpicturecodec.h"
#include "qtpicture.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>

#include <optional>

namespace forms {

namespace qt {

namespace {

// A JPEG's first decode, perhaps on another thread; the picture keeps its pixels.
class LoadingJpeg : public PictureCodec::Decode
{
public:
    explicit LoadingJpeg(std::shared_ptr<const QtPicture> picture)
        : m_picture(std::move(picture))
    {
    }

    PictureCodec::Outcome wait() override
    {
        if (!m_outcome)
            m_outcome = m_picture->finishLoading();
        return *m_outcome;
    }

private:
    std::shared_ptr<const QtPicture> m_picture;
    std::optional<PictureCodec::Outcome> m_outcome;
};

} // namespace

bool QtPictureCodec::decodes(PictureFormat format) const
{
    if (format == PictureFormat::Jpeg)
        return true;
    // A machine without the format's image plugin cannot show it. A reader
    // told the format looks for that plugin alone; the list of every format
    // Qt reads would load each plugin there is.
    QBuffer nothing;
    nothing.open(QIODevice::ReadOnly);
    const std::string_view name = formatName(format);
    QImageReader reader(&nothing, QByteArray(name.data(), qsizetype(name.size())).toLower());
    reader.setAutoDetectImageFormat(false);
    reader.canRead();
    return reader.error() != QImageReader::UnsupportedFormatError;
}

double QtPictureCodec::deviceScale() const
{
    return qGuiApp->devicePixelRatio();
}

std::shared_ptr<PictureData> QtPictureCodec::keep(PictureBytes bytes, const PictureInfo &info)
{
    return std::make_shared<QtPicture>(std::move(bytes), info);
}

std::unique_ptr<PictureCodec::Decode> QtPictureCodec::decode(const std::shared_ptr<PictureData> &picture,
                                                              const Request &request)
{
    auto kept = std::static_pointer_cast<QtPicture>(picture);
    const QSize size(request.size.width, request.size.height);
    if (kept->format() == PictureFormat::Jpeg) {
        kept->beginLoading(size, request.sideBySide);
        return std::make_unique<LoadingJpeg>(std::move(kept));
    }
    return finished(kept->check(request.frame, size, request.shown));
}

} // namespace qt
} // namespace forms
