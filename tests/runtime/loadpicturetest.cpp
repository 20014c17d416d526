#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// moc needs none of these and cannot read the C++20 library headers behind them.
#ifndef Q_MOC_RUN
#include "forms/core/pictureinfo.h"
#include "forms/core/picturebatch.h"
#include "forms/picture.h"
#include "forms/runtimeerror.h"
#include "qtpicture.h"
#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <vector>

#include <jpeglib.h>
#endif

using forms::ErrorCode;

Q_DECLARE_METATYPE(forms::ErrorCode)

// Pictures read from files, relative paths taken against the current directory.
class LoadPictureTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void loads_data();
    void loads();
    void badFiles_data();
    void badFiles();
    void decodedAtTheSizeShown_data();
    void decodedAtTheSizeShown();
    void decodedOnceForTheFirstBox_data();
    void decodedOnceForTheFirstBox();
    void windowPicturesDecodeSideBySide();
    void photographs_data();
    void photographs();
    void transparentPngs_data();
    void transparentPngs();

private:
    void write(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
    QString m_previous;
};

void LoadPictureTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));

    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QVERIFY(photo.save(QStringLiteral("photo.jpg"), "JPEG"));
    QVERIFY(photo.save(QStringLiteral("really_png.jpg"), "PNG"));
    QFile jpeg(QStringLiteral("photo.jpg"));
    QVERIFY(jpeg.open(QIODevice::ReadOnly));
    const QByteArray bytes = jpeg.readAll();

    write(QStringLiteral("empty.jpg"), {});
    write(QStringLiteral("text.jpg"), "these are not the bytes of a picture\n");
    write(QStringLiteral("header_only.jpg"), bytes.left(20));
    // Cut inside the picture data: the decoder would fill the rest in grey.
    write(QStringLiteral("truncated.jpg"), bytes.left(bytes.size() - 40));
    // Whole, but its first Huffman table holds more codes than there can be,
    // which only the decoder finds.
    QByteArray badTable = bytes;
    const qsizetype table = badTable.indexOf(QByteArray::fromHex("ffc4"));
    QVERIFY(table > 0);
    badTable[table + 5 + 15] = char(255);
    write(QStringLiteral("bad_table.jpg"), badTable);
    QImage large(4000, 3000, QImage::Format_RGB32);
    large.fill(Qt::darkMagenta);
    QVERIFY(large.save(QStringLiteral("large.jpg"), "JPEG"));
    // A PNG header claiming 100000 x 100000 pixels, and nothing after it.
    write(QStringLiteral("enormous.jpg"),
          QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000186a0000186a00806000000"));
    QVERIFY(QDir().mkdir(QStringLiteral("folder.jpg")));
    QCOMPARE(mkfifo("pipe.jpg", 0600), 0);
}

namespace {

// A JPEG written row by row, as a camera or a scanner writes one: red on the
// left half, blue on the right, without the whole picture ever in memory.
// CMYK files are written as Adobe's programs write them, inks inverted.
bool writeJpeg(const char *path, int width, int height, J_COLOR_SPACE space, bool progressive)
{
    std::FILE *file = std::fopen(path, "wb");
    if (!file)
        return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = space == JCS_CMYK ? 4 : 3;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    const std::vector<JSAMPLE> red = space == JCS_CMYK ? std::vector<JSAMPLE>{255, 0, 0, 255}
                                                        : std::vector<JSAMPLE>{255, 0, 0};
    const std::vector<JSAMPLE> blue = space == JCS_CMYK ? std::vector<JSAMPLE>{0, 0, 255, 255}
                                                         : std::vector<JSAMPLE>{0, 0, 255};
    std::vector<JSAMPLE> row;
    for (int x = 0; x < width; ++x)
        row.insert(row.end(), x < width / 2 ? red.begin() : blue.begin(), x < width / 2 ? red.end() : blue.end());
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

} // namespace

void LoadPictureTest::photographs_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");

    QTest::newRow("108-megapixel photograph") << QStringLiteral("camera.jpg") << QSize(12000, 9000);
    QTest::newRow("progressive JPEG") << QStringLiteral("progressive.jpg") << QSize(640, 480);
    QTest::newRow("CMYK JPEG") << QStringLiteral("cmyk.jpg") << QSize(64, 48);
    QTest::newRow("WebP") << QStringLiteral("saved.webp") << QSize(64, 48);
    QTest::newRow("TIFF") << QStringLiteral("scanned.tif") << QSize(64, 48);
}

// Pictures as cameras, scanners and the web save them load, at their own
// size, with their colours where they were.
void LoadPictureTest::photographs()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);

    QImage halves(size, QImage::Format_RGB32);
    halves.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width() / 2; ++x)
            halves.setPixel(x, y, qRgb(255, 0, 0));
    }
    const QByteArray path = file.toLocal8Bit();
    if (file.endsWith(QStringLiteral(".webp")) || file.endsWith(QStringLiteral(".tif")))
        QVERIFY(halves.save(file));
    else if (file == QStringLiteral("cmyk.jpg"))
        QVERIFY(writeJpeg(path.constData(), size.width(), size.height(), JCS_CMYK, false));
    else
        QVERIFY(writeJpeg(path.constData(), size.width(), size.height(), JCS_RGB, file.startsWith(QStringLiteral("p"))));

    QImage shown;
    {
        const forms::Picture picture = forms::LoadPicture(path.toStdString());
        QCOMPARE(QSize(picture.width(), picture.height()), size);
        shown = forms::qt::QtPicture::of(picture)->image(QSize(130, 130));
    }
    // The pixels outlive the picture they were decoded for.
    QVERIFY(!shown.isNull());
    const auto near = [](QRgb actual, QRgb expected) {
        return qAbs(qRed(actual) - qRed(expected)) < 40 && qAbs(qGreen(actual) - qGreen(expected)) < 40
            && qAbs(qBlue(actual) - qBlue(expected)) < 40;
    };
    const int middle = shown.height() / 2;
    QVERIFY2(near(shown.pixel(shown.width() / 4, middle), qRgb(255, 0, 0)), "the left half is not red");
    QVERIFY2(near(shown.pixel(shown.width() * 3 / 4, middle), qRgb(0, 0, 255)), "the right half is not blue");
    QFile::remove(file);
}

void LoadPictureTest::transparentPngs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("shownAt");

    // 8 x 8, 16 bits a channel: red on the left half, and on the right the
    // colour that its tRNS chunk makes transparent.
    const QByteArray rgb16 = QByteArray::fromHex(
        "89504e470d0a1a0a0000000d49484452000000080000000810020000001bfdf59f0000000674524e53123456789abc89e44ee6"
        "0000001e49444154789c63f8ff9f010830492193b08a597b30492c4a473550ae01008eed8d0148bc48de0000000049454e44ae426082");
    // 8 x 8, 1 bit a pixel, interlaced: a palette of a transparent colour and
    // blue, in a checkerboard whose top left square is transparent.
    const QByteArray palette = QByteArray::fromHex(
        "89504e470d0a1a0a0000000d494844520000000800000008010300000189c61c5e00000006504c5445ffffff0000ff78c03cf3"
        "0000000174524e530040e6d8660000001149444154789c636040011fa0701504020037be06693e7f0ccd0000000049454e44ae426082");
    QTest::newRow("16-bit RGB with a transparent colour") << rgb16 << QSize(8, 8);
    QTest::newRow("16-bit RGB, shown smaller") << rgb16 << QSize(4, 4);
    QTest::newRow("interlaced 1-bit palette with transparency") << palette << QSize(8, 8);
}

// PNGs whose transparency comes from a tRNS chunk show what lies behind
// where it says, and their colours elsewhere.
void LoadPictureTest::transparentPngs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, shownAt);
    write(QStringLiteral("transparent.png"), bytes);
    const forms::Picture picture = forms::LoadPicture("transparent.png");
    const QImage shown = forms::qt::QtPicture::of(picture)->image(shownAt);
    QCOMPARE(shown.size(), shownAt);
    const int last = shown.width() - 1;
    if (bytes.at(24) == 16) { // the bit depth
        QCOMPARE(shown.pixel(0, last), qRgba(255, 0, 0, 255));
        QCOMPARE(qAlpha(shown.pixel(last, last)), 0);
    } else {
        QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
        QCOMPARE(shown.pixel(1, 0), qRgba(0, 0, 255, 255));
        QCOMPARE(shown.pixel(last, last), qRgba(0, 0, 0, 0));
    }
    QFile::remove(QStringLiteral("transparent.png"));
}

void LoadPictureTest::cleanupTestCase()
{
    QDir::setCurrent(m_previous);
}

void LoadPictureTest::write(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void LoadPictureTest::loads_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("bare name") << QStringLiteral("photo.jpg");
    QTest::newRow("relative path") << QStringLiteral("./photo.jpg");
    QTest::newRow("another format under a .jpg name") << QStringLiteral("really_png.jpg");
}

void LoadPictureTest::loads()
{
    QFETCH(QString, path);
    const forms::Picture picture = forms::LoadPicture(path.toStdString());
    QCOMPARE(picture.width(), 40);
    QCOMPARE(picture.height(), 30);
    QCOMPARE(QString::fromStdString(picture.name()), path);
}

void LoadPictureTest::badFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<ErrorCode>("code");

    QTest::newRow("missing") << QStringLiteral("jacket_1.jpg") << ErrorCode::FileNotFound;
    QTest::newRow("directory") << QStringLiteral("folder.jpg") << ErrorCode::FileAccess;
    QTest::newRow("named pipe") << QStringLiteral("pipe.jpg") << ErrorCode::FileAccess;
    QTest::newRow("empty") << QStringLiteral("empty.jpg") << ErrorCode::InvalidPicture;
    QTest::newRow("no picture") << QStringLiteral("text.jpg") << ErrorCode::InvalidPicture;
    QTest::newRow("header only") << QStringLiteral("header_only.jpg") << ErrorCode::InvalidPicture;
    QTest::newRow("truncated") << QStringLiteral("truncated.jpg") << ErrorCode::InvalidPicture;
    QTest::newRow("damaged Huffman table") << QStringLiteral("bad_table.jpg") << ErrorCode::InvalidPicture;
    QTest::newRow("enormous dimensions") << QStringLiteral("enormous.jpg") << ErrorCode::InvalidPicture;
}

void LoadPictureTest::badFiles()
{
    QFETCH(QString, name);
    QFETCH(ErrorCode, code);
    try {
        forms::LoadPicture(name.toStdString());
        QFAIL("the picture loaded");
    } catch (const forms::RuntimeError &error) {
        QCOMPARE(error.code(), code);
        QVERIFY2(QString::fromStdString(error.message()).endsWith(name), error.what());
    }
}

void LoadPictureTest::decodedAtTheSizeShown_data()
{
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("decoded");

    // The JPEG decoder's own scales are eighths of each side.
    QTest::newRow("small box: the decode made when loading") << QSize(137, 137) << QSize(500, 375);
    QTest::newRow("box between two scales") << QSize(600, 400) << QSize(1000, 750);
    QTest::newRow("box of a scale exactly") << QSize(1500, 1125) << QSize(1500, 1125);
    QTest::newRow("box wider than the picture") << QSize(5000, 100) << QSize(4000, 3000);
    QTest::newRow("box taller than the picture") << QSize(200, 3500) << QSize(4000, 3000);
}

// A large photograph in a small box is decoded at the smallest scale that
// covers the box, and that decode serves every smaller box after it.
void LoadPictureTest::decodedAtTheSizeShown()
{
    QFETCH(QSize, shown);
    QFETCH(QSize, decoded);
    const forms::Picture picture = forms::LoadPicture("large.jpg");
    QCOMPARE(picture.width(), 4000);
    QCOMPARE(picture.height(), 3000);
    const forms::qt::QtPicture *pixels = forms::qt::QtPicture::of(picture);
    const QImage image = pixels->image(shown);
    QCOMPARE(image.size(), decoded);
    QCOMPARE(pixels->image(QSize(100, 75)).cacheKey(), image.cacheKey());
}

void LoadPictureTest::decodedOnceForTheFirstBox_data()
{
    QTest::addColumn<QSize>("firstBox");
    QTest::addColumn<QSize>("kept");

    QTest::newRow("box known") << QSize(600, 400) << QSize(1000, 750);
    QTest::newRow("box unknown: the smallest scale") << QSize() << QSize(500, 375);
}

// Loaded for the box of its first paint, a JPEG keeps that decode, which the
// paint of that box and of any smaller one then use.
void LoadPictureTest::decodedOnceForTheFirstBox()
{
    QFETCH(QSize, firstBox);
    QFETCH(QSize, kept);
    QFile file(QStringLiteral("large.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    std::string bytes = file.readAll().toStdString();
    const forms::PictureInfo info = forms::inspectPicture("large.jpg", bytes);
    const forms::Size shownAt{qMax(firstBox.width(), 0), qMax(firstBox.height(), 0)};
    const forms::Picture picture = forms::decodePicture("large.jpg", std::move(bytes), info, shownAt);
    const forms::qt::QtPicture *pixels = forms::qt::QtPicture::of(picture);
    const QImage smaller = pixels->image(QSize(100, 75));
    QCOMPARE(smaller.size(), kept);
    if (!firstBox.isEmpty())
        QCOMPARE(pixels->image(firstBox).cacheKey(), smaller.cacheKey());
}

// The JPEGs of a window being made decode on other threads; finishing the
// window waits for them all and reports the first that failed, in load order.
void LoadPictureTest::windowPicturesDecodeSideBySide()
{
    const auto load = [](const char *file, const char *name, forms::Size shownAt) {
        QFile source(QString::fromLatin1(file));
        if (!source.open(QIODevice::ReadOnly))
            return forms::Picture();
        std::string bytes = source.readAll().toStdString();
        const forms::PictureInfo info = forms::inspectPicture(name, bytes);
        return forms::decodePicture(name, std::move(bytes), info, shownAt);
    };
    std::optional<forms::PictureBatch> batch(std::in_place);
    const forms::Picture large = load("large.jpg", "large.jpg", {600, 400});
    load("bad_table.jpg", "first_bad.jpg", {});
    load("bad_table.jpg", "second_bad.jpg", {});
    try {
        batch->finish();
        QFAIL("the window's pictures were all found whole");
    } catch (const forms::RuntimeError &error) {
        QCOMPARE(QString::fromStdString(error.message()),
                 QStringLiteral("Invalid picture (damaged data): first_bad.jpg"));
    }
    batch.reset();
    QCOMPARE(forms::qt::QtPicture::of(large)->image(QSize(600, 400)).size(), QSize(1000, 750));
    // Past the window, a picture is checked as it is loaded.
    QVERIFY_THROWS_EXCEPTION(forms::RuntimeError, load("bad_table.jpg", "bad_table.jpg", {}));
}

QTEST_MAIN(LoadPictureTest)
#include "loadpicturetest.moc"
