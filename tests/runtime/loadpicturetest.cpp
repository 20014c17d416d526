#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// moc needs none of these and cannot read the C++20 library headers behind them.
#ifndef Q_MOC_RUN
#include "forms/core/picture.h"
#include "forms/core/runtimeerror.h"
#include "qtpicture.h"
#include <sys/stat.h>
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
    QImage large(4000, 3000, QImage::Format_RGB32);
    large.fill(Qt::darkMagenta);
    QVERIFY(large.save(QStringLiteral("large.jpg"), "JPEG"));
    // A PNG header claiming 100000 x 100000 pixels, and nothing after it.
    write(QStringLiteral("enormous.jpg"),
          QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000186a0000186a00806000000"));
    QVERIFY(QDir().mkdir(QStringLiteral("folder.jpg")));
    QCOMPARE(mkfifo("pipe.jpg", 0600), 0);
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

    QTest::newRow("small box") << QSize(137, 137) << QSize(137, 137);
    QTest::newRow("box wider than the picture") << QSize(5000, 100) << QSize(4000, 100);
    QTest::newRow("box taller than the picture") << QSize(200, 3500) << QSize(200, 3000);
}

// A large photograph in a small box is decoded no larger than the box.
void LoadPictureTest::decodedAtTheSizeShown()
{
    QFETCH(QSize, shown);
    QFETCH(QSize, decoded);
    const forms::Picture picture = forms::LoadPicture("large.jpg");
    QCOMPARE(picture.width(), 4000);
    QCOMPARE(picture.height(), 3000);
    const QImage image = forms::qt::QtPicture::of(picture)->image(shown);
    QCOMPARE(image.size(), decoded);
}

QTEST_MAIN(LoadPictureTest)
#include "loadpicturetest.moc"
