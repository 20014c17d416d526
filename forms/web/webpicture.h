#ifndef FORMS_WEB_WEBPICTURE_H
#define FORMS_WEB_WEBPICTURE_H

#include "picture.h"
#include "picturebytes.h"
#include "pictureinfo.h"

namespace forms::web {

// A picture decoded by the browser and held by the page, by its handle there.
// The page cannot decode again for a larger box while painting, so the shown
// image is decoded whole when it loads, no more than MaxDecodedSide a side.
class WebPicture : public PictureData
{
public:
    WebPicture(PictureBytes bytes, const PictureInfo &info);
    ~WebPicture() override;

    // Starts the page's decode of one image of the file: for the shown one,
    // the picture's own, else one to be released once waited for. Returns
    // the decode's handle.
    int startDecode(int frame, Size size, bool shown);

    int handle() const { return m_handle; }

    static const WebPicture *of(const Picture &picture);

private:
    PictureBytes m_bytes;
    PictureInfo m_info;
    int m_handle = 0;
};

} // namespace forms::web

#endif
