#include "picturecheck.h"

#include "forms/picture.h"
#include "qtpicture.h"

namespace {

// The size in pixels of the stretched boxes that Corvanta shows its styles in.
constexpr QSize StyleBox(137, 137);

} // namespace

PictureOutcome loadAndShow(const QString &path)
{
    forms::Picture picture;
    try {
        picture = forms::LoadPicture(path.toStdString());
    } catch (const forms::RuntimeError &error) {
        return {error.code(), error.message(), QSize()};
    }
    const forms::qt::QtPicture *shown = forms::qt::QtPicture::of(picture);
    shown->image(StyleBox);
    shown->image();
    return {std::nullopt, {}, QSize(picture.width(), picture.height())};
}
