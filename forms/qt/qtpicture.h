#ifndef FORMS_QTPICTURE_H
#define FORMS_QTPICTURE_H

#include "jpegdecoder.h"
#include "picture.h"
#include "pictureinfo.h"

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QSize>

#include <future>

namespace forms::qt {

// A picture as its file holds it, checked when loaded and decoded when shown:
// at the size it is shown where that is smaller than its own, so that a large
// photograph in a small box costs no more than the box. A JPEG keeps the decode
// it was checked with, made for its first box where that was known (those of
// a window being made decode on other threads meanwhile), and decodes again
// only for a box it does not cover. For
// icons it also gives every size the file holds, so that a button can take the
// one that fits.
class QtPicture : public PictureData
{
public:
    QtPicture(std::string bytes, const PictureInfo &info);
    ~QtPicture() override;

    QtPicture(const QtPicture &) = delete;
    QtPicture &operator=(const QtPicture &) = delete;

    // A JPEG's first decode, which both checks its data and is kept: begun
    // here, at once or on another thread, and waited for by finishLoading,
    // which tells how it went.
    void beginLoading(const QSize &atLeast, bool onAnotherThread);
    JpegDecode::Outcome finishLoading() const;

    QSize size() const { return m_size; }

    // The pixels for a box of the given size in device pixels.
    QImage image(const QSize &shown) const;
    QImage image() const { return image(m_size); }

    // The picture at its natural size on a screen of the given device pixel
    // ratio: of a file with several images, the one that fills the device
    // pixels best, its ratio set so that it covers the natural size.
    QImage sharpest(qreal devicePixelRatio) const;

    QIcon icon() const;

    // The size a JPEG is decoded for when it is loaded: for its first paint
    // where the core knows that, within the memory budget, else the least.
    static QSize loadSize(const PictureInfo &info, Size shownAt);

    static const QtPicture *of(const Picture &picture);

private:
    QImage decode(int frame, const QSize &size) const;
    QSize frameSize(int frame) const;

    std::string m_file;
    QByteArray m_bytes; // the file's bytes, not copied
    std::vector<PictureFrame> m_frames;
    int m_frame;
    PictureFormat m_format;
    QSize m_size;
    // The last decoded pixels and icon, kept while the box keeps its size.
    mutable QImage m_image;
    mutable QImage m_sharpest;
    mutable QIcon m_icon;
    mutable std::future<JpegDecode> m_loading;
};

} // namespace forms::qt

#endif
