#include "forms/layout.h"
#include "forms/picture.h"
#include "forms/runtimeerror.h"
#include "forms/web/webpainter.h"

#include <emscripten.h>

#include <string>

// The corpus test's probe of the web backend, driven by webprobe.mjs in a
// page: a picture drawn by the painter that paints the forms, on the page's
// canvas, which the page sizes to the box.
extern "C" EMSCRIPTEN_KEEPALIVE const char *forms_probePicture(const char *file, int width, int height,
                                                              int background)
{
    static std::string answer;
    try {
        const forms::Picture picture = forms::LoadPicture(file);
        if (width <= 0 || height <= 0) {
            width = picture.width();
            height = picture.height();
        }
        // clang-format off
        EM_ASM({ Forms.context = Module.probeCanvas($0, $1); }, width, height);
        // clang-format on
        forms::web::WebPainter painter;
        const forms::Rect box{0, 0, width, height};
        painter.fill(box, forms::Color{std::uint8_t(background >> 16), std::uint8_t(background >> 8),
                                       std::uint8_t(background)});
        painter.drawPicture(picture, box, box);
        answer = "loaded " + std::to_string(picture.width()) + ' ' + std::to_string(picture.height());
    } catch (const forms::RuntimeError &error) {
        answer = "refused " + error.message();
    }
    return answer.c_str();
}

int main()
{
    return 0;
}
