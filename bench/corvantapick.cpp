// A choice in Corvanta's jacket list, from the click on the item until the
// window has painted the style's picture in its box: once with a style file of
// 4000 x 3000 pixels, as a camera takes them, and once with one of 167 x 124,
// the size of the pictures the window ships with. Beside them, the JPEG
// library alone reading the large file and decoding it at the scale that the
// box shows, which no picture path can beat: the choice is measured against it.
#include "corvanta/form1.h"
#include "forms/core/formaccess.h"
#include "windowpeer.h"
#include "formwindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int painted = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++painted;
        return QObject::eventFilter(watched, event);
    }
};

// A photograph's worth of detail: the shipped jacket enlarged, with grain, so
// that the file is about as large as a camera's.
void writeStyleFile(const QString &path, const QSize &size)
{
    QImage image = QImage(QStringLiteral(":/pictures/jacket.jpg"))
                       .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    QRandomGenerator grain(1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = int(grain.bounded(17)) - 8;
            const QRgb pixel = line[x];
            line[x] = qRgb(std::clamp(qRed(pixel) + noise, 0, 255), std::clamp(qGreen(pixel) + noise, 0, 255),
                           std::clamp(qBlue(pixel) + noise, 0, 255));
        }
    }
    image.save(path, "JPEG", 90);
}

void chooseJacket(benchmark::State &state)
{
    const QSize size(int(state.range(0)), int(state.range(1)));
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    writeStyleFile(QStringLiteral("jacket_1.jpg"), size);
    state.counters["file kB"] = double(QFileInfo(QStringLiteral("jacket_1.jpg")).size()) / 1024;

    {
        corvanta::Form1 form;
        form.start();
        QWidget *window = static_cast<forms::qt::WindowPeer *>(forms::FormAccess::peer(form))->window();
        auto *combo = window->findChild<QComboBox *>(QStringLiteral("Combo1"));
        PaintCounter counter;
        window->installEventFilter(&counter);
        QCoreApplication::processEvents();

        for (auto _ : state) {
            counter.painted = 0;
            // What the list does when the user clicks its first item.
            combo->setCurrentIndex(0);
            emit combo->activated(0);
            QCoreApplication::processEvents();
            if (counter.painted == 0) {
                state.SkipWithError("the window did not paint the chosen picture");
                break;
            }
        }
    }
    QDir::setCurrent(previous);
}

[[noreturn]] void stopDecoding(j_common_ptr info)
{
    (*info->err->output_message)(info);
    std::longjmp(*static_cast<std::jmp_buf *>(info->client_data), 1);
}

// The file read and decoded at an eighth of each side, the scale at which a
// 4000 x 3000 picture still covers the box, into one row at a time.
bool decodeAtAnEighth(const QByteArray &bytes, std::vector<JSAMPLE> &row)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf failed;
    info.err = jpeg_std_error(&errors);
    errors.error_exit = stopDecoding;
    info.client_data = &failed;
    if (setjmp(failed)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()), (unsigned long)bytes.size());
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = 8;
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    row.resize(std::size_t(info.output_width) * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW line = row.data();
        jpeg_read_scanlines(&info, &line, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

void decodeAlone(benchmark::State &state)
{
    const QSize size(int(state.range(0)), int(state.range(1)));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("jacket_1.jpg"));
    writeStyleFile(file, size);
    std::vector<JSAMPLE> row;
    for (auto _ : state) {
        QFile reading(file);
        if (!reading.open(QIODevice::ReadOnly) || !decodeAtAnEighth(reading.readAll(), row)) {
            state.SkipWithError("the JPEG library could not decode the file");
            break;
        }
        benchmark::DoNotOptimize(row.data());
    }
}

} // namespace

BENCHMARK(decodeAlone)->Args({4000, 3000})->Name("decoder/4000 x 3000 file")->Unit(benchmark::kMillisecond);
BENCHMARK(chooseJacket)->Args({167, 124})->Name("choice/167 x 124 file")->Unit(benchmark::kMillisecond);
BENCHMARK(chooseJacket)->Args({4000, 3000})->Name("choice/4000 x 3000 file")->Unit(benchmark::kMillisecond);
