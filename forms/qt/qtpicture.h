#ifndef FORMS_QTPICTURE_H
#define FORMS_QTPICTURE_H

#include "jpegdecoder.h"
#include "picture.h"
#include "picturebytes.h"
#include "pictureinfo.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <future>

namespace forms::qt {

// A picture as its file holds it, checked when loaded and decoded when shown:
// at the size it is shown where that is smaller than its own, so that a large
// photograph in a small box costs no more than the box. It keeps the decode of
// its first box made when it was loaded (a window's JPEGs decode on other
// threads meanwhile); a JPEG decodes again only for a box it does not cover.
// Of an icon file it shows the image that the core chooses for the box.
class QtPicture : public PictureData
{
public:
    QtPicture(PictureBytes bytes, const PictureInfo &info);
    ~QtPicture() override;

    // A JPEG's first decode, which both checks its data and is kept: begun
    // here, at once or on another thread, and waited for by finishLoading,
    // which tells how it went.
    void beginLoading(const QSize &atLeast, bool onAnotherThread);
    PictureCodec::Outcome finishLoading() const;

    // Decodes one image of any other format at once; the shown image's pixels
    // are kept for painting.
    PictureCodec::Outcome check(int frame, const QSize &size, bool keep) const;

    QSize size() const { return m_size; }
    PictureFormat format() const { return m_format; }

    // The pixels for a box of the given size in device pixels.
    QImage image(const QSize &shown) const;
    QImage image() const { return image(m_size); }

    // The picture at its own proportions in a box of the given size on a
    // screen of the given device pixel ratio: of a file with several images,
    // the one the core chooses for the box, its ratio set so that it covers it.
    QImage sharpest(const QSize &box, qreal devicePixelRatio) const;

    static const QtPicture *of(const Picture &picture);

private:
    QImage decode(int frame, const QSize &size) const;
    QSize frameSize(int frame) const;

    PictureBytes m_file;
    QByteArray m_bytes; // the file's bytes, not copied
    std::vector<PictureFrame> m_frames;
    int m_frame;
    PictureFormat m_format;
    QSize m_size;
    // The last decoded pixels and icon, kept while the box keeps its size.
    mutable QImage m_image;
    mutable QImage m_sharpest;
    mutable std::future<JpegDecode> m_loading;
};

} // namespace forms::qt

#endif
