#ifndef FORMS_WEB_WEBPICTURE_H
#define FORMS_WEB_WEBPICTURE_H

#include "picture.h"

namespace forms::web {

// A picture decoded by the browser and held by the page, by its handle there.
class WebPicture : public PictureData
{
public:
    explicit WebPicture(int handle);
    ~WebPicture() override;

    WebPicture(const WebPicture &) = delete;
    WebPicture &operator=(const WebPicture &) = delete;

    int handle() const { return m_handle; }

    static const WebPicture *of(const Picture &picture);

private:
    int m_handle;
};

} // namespace forms::web

#endif
