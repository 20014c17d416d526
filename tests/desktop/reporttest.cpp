/*
 * Builds a RuntimeError under a chosen default locale, wraps it in a ReportBox and compares what
 * the box holds with the expected strings. A table of rows drives one test: each row sets the
 * locale, makes the error from a code, a text and its arguments, and reads the box and then the
 * error's own report line. A second test takes its error from LoadPicture instead. The default
 * locale is shared by the whole process, so it is set before a box is built and reset after each
 * test.
 */
#include <QAbstractButton>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

// moc needs none of these and cannot read the C++20 library headers behind them.
#ifndef Q_MOC_RUN
#include "reportbox.h"

#include "forms/core/reporttext.h"
#include "forms/picture.h"
#include "forms/runtimeerror.h"
#endif

using forms::ErrorCode;
using forms::ReportText;
using forms::RuntimeError;

// Lets an ErrorCode travel in a QVariant, which the "code" column and its QFETCH rely on.
Q_DECLARE_METATYPE(forms::ErrorCode)

// The report of a run-time error in the language of the system's locale: its
// box, title, message and button translated, what it is about left as it is,
// and the line on standard error English in every language.
class ReportTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void reportInTheLocalesLanguage_data();
    void reportInTheLocalesLanguage();
    void missingPictureInChinese();

private:
    void useLocale(const QString &name);

};

void ReportTest::cleanup()
{
    // Runs after every row, even one that a failed comparison left early, so no row inherits the
    // locale of the one before.
    QLocale::setDefault(QLocale::c());
}

void ReportTest::useLocale(const QString &name)
{
    // The box speaks the language of the default locale, the system's unless set.
    QLocale::setDefault(QLocale(name));
}

void ReportTest::reportInTheLocalesLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<ErrorCode>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("line");

    // The box is titled with the program's name in every language.
    const QString english = QStringLiteral("Corvanta");
    const QString chinese = english;
    QTest::newRow("English overflow")
        << "en_US" << ErrorCode::Overflow << ReportText::Overflow << QStringList() << english
        << "Run-time error 6:\n\nOverflow" << "OK" << "Corvanta: run-time error 6: Overflow";
    QTest::newRow("Chinese overflow")
        << "zh_CN" << ErrorCode::Overflow << ReportText::Overflow << QStringList() << chinese
        << QStringLiteral(u"运行时错误 6：\n\n溢出") << QStringLiteral(u"确定")
        << "Corvanta: run-time error 6: Overflow";
    QTest::newRow("Chinese, with the property and value as they are")
        << "zh_CN" << ErrorCode::InvalidPropertyValue << ReportText::InvalidPropertyValue
        << QStringList{"Image1", "Height", "inf"} << chinese
        << QStringLiteral(u"运行时错误 380：\n\n无效的属性值：Image1.Height = inf") << QStringLiteral(u"确定")
        << "Corvanta: run-time error 380: Invalid property value: Image1.Height = inf";
    QTest::newRow("Chinese, numbers and name in their places")
        << "zh_CN" << ErrorCode::InvalidPicture << ReportText::DimensionsTooLarge
        << QStringList{"100000", "100000", "shoes_1.jpg"} << chinese
        << QStringLiteral(u"运行时错误 481：\n\n无效的图片（尺寸过大，100000 × 100000）：shoes_1.jpg")
        << QStringLiteral(u"确定")
        << "Corvanta: run-time error 481: Invalid picture (dimensions too large, 100000 x 100000): shoes_1.jpg";
    // The argument itself holds %1 and %2. Filling the places one after another would substitute
    // into the inserted name; the row expects "%2%1.jpg" to come through untouched in both the box
    // and the line.
    QTest::newRow("a file name that looks like a place holder")
        << "zh_CN" << ErrorCode::FileNotFound << ReportText::FileNotFound << QStringList{"%2%1.jpg"} << chinese
        << QStringLiteral(u"运行时错误 53：\n\n找不到文件：%2%1.jpg") << QStringLiteral(u"确定")
        << "Corvanta: run-time error 53: File not found: %2%1.jpg";
    // zh_TW must not pick up the Simplified Chinese texts of zh_CN: message and button both fall
    // back to English.
    QTest::newRow("Traditional Chinese has no translation")
        << "zh_TW" << ErrorCode::DivisionByZero << ReportText::DivisionByZero << QStringList() << english
        << "Run-time error 11:\n\nDivision by zero" << "OK" << "Corvanta: run-time error 11: Division by zero";
}

void ReportTest::reportInTheLocalesLanguage()
{
    QFETCH(QString, locale);
    QFETCH(ErrorCode, code);
    QFETCH(QString, text);
    QFETCH(QStringList, arguments);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, button);
    QFETCH(QString, line);

    useLocale(locale);
    std::vector<std::string> values;
    for (const QString &argument : arguments)
        values.push_back(argument.toStdString());
    const RuntimeError error(code, text.toStdString(), values);

    // The box is only constructed and read, not executed, so the test does not wait for a click.
    forms::qt::ReportBox box(error, QStringLiteral("Corvanta"));
    QCOMPARE(box.windowTitle(), title);
    QCOMPARE(box.text(), message);
    QCOMPARE(box.buttons().size(), 1);
    QCOMPARE(box.buttons().constFirst()->text(), button);
    // The row's locale is still the default here, so the zh_CN rows show that the line does not
    // follow it.
    QCOMPARE(QString::fromStdString(error.reportLine("Corvanta")), line);
}

// An error raised by the runtime itself, not made up by the test.
void ReportTest::missingPictureInChinese()
{
    // A fresh, empty directory as the working directory makes sure that the relative name below
    // finds no file.
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(empty.path()));
    useLocale(QStringLiteral("zh_CN"));
    try {
        forms::LoadPicture("jacket_1.jpg");
        // The working directory belongs to the process. It is put back before QFAIL here, and
        // before QCOMPARE in the handler, because both return from the function when they fail.
        QDir::setCurrent(previous);
        QFAIL("a missing picture loaded");
    } catch (const RuntimeError &error) {
        QDir::setCurrent(previous);
        const forms::qt::ReportBox box(error, QStringLiteral("Corvanta"));
        QCOMPARE(box.text(), QStringLiteral(u"运行时错误 53：\n\n找不到文件：jacket_1.jpg"));
    }
}

QTEST_MAIN(ReportTest)
#include "reporttest.moc"
