#include "pictureprobe.h"

#include "forms/geometry.h"
#include "qtpainter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

// The corpus test's probe of the Qt backend: a picture drawn by the painter
// that paints the forms, on an image of the box.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QWidget widget;
    return runPictureProbe([&widget](const forms::Picture &picture, int width, int height,
                                     std::uint32_t background) {
        QImage box(width, height, QImage::Format_RGB32);
        box.fill(QColor::fromRgb(QRgb(background)));
        QPainter painter(&box);
        forms::qt::QtPainter(painter, widget).drawPicture(picture, {0, 0, width, height}, {0, 0, width, height});
        painter.end();
        const QImage rgb = box.convertToFormat(QImage::Format_RGB888);
        std::vector<std::uint8_t> pixels;
        pixels.reserve(std::size_t(width) * std::size_t(height) * 3);
        for (int y = 0; y < height; ++y) {
            const auto *row = rgb.constScanLine(y);
            pixels.insert(pixels.end(), row, row + std::size_t(width) * 3);
        }
        return pixels;
    });
}
