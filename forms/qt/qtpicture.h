#ifndef FORMS_QTPICTURE_H
#define FORMS_QTPICTURE_H

#include "picture.h"

#include <QIcon>
#include <QImage>

namespace forms::qt {

// A decoded picture: the image shown at natural size or stretched, and for
// icons every size the file holds, so that a button can take the one that fits.
class QtPicture : public PictureData
{
public:
    QtPicture(QImage image, QIcon icon);

    const QImage &image() const { return m_image; }
    const QIcon &icon() const { return m_icon; }

    static const QtPicture *of(const Picture &picture);

private:
    QImage m_image;
    QIcon m_icon;
};

} // namespace forms::qt

#endif
