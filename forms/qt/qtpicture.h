#ifndef FORMS_QTPICTURE_H
#define FORMS_QTPICTURE_H

#include "picture.h"

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QSize>

namespace forms::qt {

// A picture as its file holds it, checked when loaded and decoded when shown:
// at the size it is shown where that is smaller than its own, so that a large
// photograph in a small box costs no more than the box. For icons it also
// gives every size the file holds, so that a button can take the one that fits.
class QtPicture : public PictureData
{
public:
    // frame: the image of a multi-image file that is shown.
    QtPicture(QByteArray bytes, int frame, QSize size);

    QSize size() const { return m_size; }

    // The pixels for a box of the given size in device pixels.
    QImage image(const QSize &shown) const;
    QImage image() const { return image(m_size); }

    QIcon icon() const;

    static const QtPicture *of(const Picture &picture);

private:
    QByteArray m_bytes;
    int m_frame;
    QSize m_size;
    // The last decoded pixels and icon, kept while the box keeps its size.
    mutable QImage m_image;
    mutable QIcon m_icon;
};

} // namespace forms::qt

#endif
