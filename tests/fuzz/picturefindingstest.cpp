#include <QFile>
#include <QTemporaryFile>
#include <QTest>

// moc needs none of these and cannot read the C++20 library headers behind them.
#ifndef Q_MOC_RUN
#include "picturecheck.h"

#include <cstdio>
#include <functional>

#include <unistd.h>
#endif

namespace {

// What a function wrote to standard error, at the level of the file descriptor
// so that what libraries print themselves is caught too.
QByteArray standardErrorOf(const std::function<void()> &run)
{
    QTemporaryFile capture;
    if (!capture.open())
        qFatal("cannot capture standard error");
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    run();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    capture.seek(0);
    return capture.readAll();
}

} // namespace

// The picture files that fuzzing found to blow up memory or to fill standard
// error with the decoders' complaints, each loaded and shown as a program does.
class PictureFindingsTest : public QObject
{
    Q_OBJECT

private slots:
    void finding_data();
    void finding();
};

void PictureFindingsTest::finding_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("outcome");

    // 286 bytes whose last text chunk claims a gigabyte, which the decoder
    // allocated before it found the file too short.
    QTest::newRow("PNG chunk longer than the file")
        << QStringLiteral("png-chunk-longer-than-file.png") << QStringLiteral("481 Invalid picture (file cut short)");
    // The decoder printed "libpng error: ... invalid chunk type" itself.
    QTest::newRow("PNG chunk of an invalid type")
        << QStringLiteral("png-invalid-chunk-type.png") << QStringLiteral("481 Invalid picture (file cut short)");
    // Loads, but the decoder warned of every damaged chunk, on every paint.
    QTest::newRow("PNG with damaged optional chunks")
        << QStringLiteral("png-damaged-optional-chunks.png") << QStringLiteral("2 x 2");
    // Its header claims 400 x 400 pixels, far more than its few hundred bytes
    // of data can hold; it loaded grey where the data ran out.
    QTest::newRow("JPEG with extraneous bytes")
        << QStringLiteral("jpeg-extraneous-bytes.jpg") << QStringLiteral("481 Invalid picture (file cut short)");
    // A height of more than 31 bits overflowed the reckoning of its cost.
    QTest::newRow("PNG of a height beyond 31 bits")
        << QStringLiteral("png-height-beyond-31-bits.png") << QStringLiteral("481 Invalid picture (damaged data)");
    // Its width times its height overflowed the reckoning of its cost.
    QTest::newRow("BMP of enormous dimensions")
        << QStringLiteral("bmp-enormous-dimensions.bmp")
        << QStringLiteral("481 Invalid picture (dimensions too large, 2145374074 x 2086344439)");
    // Qt warned "QBuffer::seek: Invalid pos" when the image lay past the end.
    QTest::newRow("icon whose image lies beyond the file")
        << QStringLiteral("icon-entry-beyond-file.ico") << QStringLiteral("481 Invalid picture (file cut short)");
}

// Loads and shows, or raises the run-time error; and standard error, where
// the program writes its report line, stays empty.
void PictureFindingsTest::finding()
{
    QFETCH(QString, file);
    QFETCH(QString, outcome);

    const QString path = QStringLiteral(FINDINGS_DIR "/") + file;
    QVERIFY(QFile::exists(path));
    PictureOutcome result;
    const QByteArray written = standardErrorOf([&] { result = loadAndShow(path); });

    QString shown;
    if (result.error) {
        QString message = QString::fromStdString(result.message);
        QVERIFY2(message.endsWith(QStringLiteral(": ") + path), qPrintable(message));
        message.chop(path.size() + 2);
        shown = QStringLiteral("%1 %2").arg(int(*result.error)).arg(message);
    } else {
        shown = QStringLiteral("%1 x %2").arg(result.size.width()).arg(result.size.height());
    }
    QCOMPARE(shown, outcome);
    QCOMPARE(written, QByteArray());
}

QTEST_MAIN(PictureFindingsTest)
#include "picturefindingstest.moc"
