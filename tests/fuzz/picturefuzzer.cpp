#include "picturecheck.h"

#include "forms/core/icondecoder.h"
#include "forms/core/jpegdecode.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Every input becomes the file that LoadPicture reads, so that the file
// checks of the runtime's core run as well as the decoding of its backend;
// and the core's own decoders, which the Windows build uses, read it too:
// the JPEG decoder at an eighth and whole, and the icon decoder each of the
// first images an icon file may have.

namespace {

QString picturePath;

// Takes the rows of a whole decode as a caller would, touching every pixel.
class RowSink : public forms::JpegRows
{
public:
    void begin(forms::Size size) override { m_width = size.width; }
    void addRows(const std::uint32_t *rows, int count) override
    {
        for (std::size_t i = 0; i < std::size_t(count) * std::size_t(m_width); ++i)
            m_sum += rows[i];
    }

private:
    int m_width = 0;
    std::uint32_t m_sum = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    static QTemporaryDir directory;
    picturePath = directory.filePath(QStringLiteral("picture.jpg"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QFile file(picturePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(picturePath));
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    loadAndShow(picturePath);
    std::vector<std::uint32_t> pixels;
    forms::Size eighth;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    forms::decodeJpegEighth(bytes, pixels, eighth);
    RowSink rows;
    forms::decodeJpeg(bytes, rows);
    for (int image = 0; image < 4; ++image) {
        forms::Size icon;
        forms::decodeIconImage(bytes, image, pixels, icon);
    }
    return 0;
}
