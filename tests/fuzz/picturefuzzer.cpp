#include "picturecheck.h"

#include "forms/core/jpegeighth.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Every input becomes the file that LoadPicture reads, so that the file
// checks of the runtime's core run as well as the decoding of its backend;
// and the core's own JPEG decoder, which the Windows build uses for large
// photographs, reads it too.

namespace {

QString picturePath;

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
    forms::decodeJpegEighth(std::string_view(reinterpret_cast<const char *>(data), size), pixels, eighth);
    return 0;
}
