/*
 * Drives the real form with simulated mouse and key events, then reads back its properties, its
 * widgets and the recorded errors. Each test, and each data row of zoom and move, gets a fresh
 * form: init shows it and cleanup destroys it. Most tests reach the handlers through click, which
 * finds its targets through button and window. Widths and lefts are in the form's horizontal unit,
 * heights and tops in twips.
 */
#include <QPushButton>
#include <QTest>

// moc needs none of these and cannot read the C++20 library headers behind them.
#ifndef Q_MOC_RUN
#include "errorrecorder.h"
#include "form1.h"
#include "forms/core/formaccess.h"
#include "formwindow.h"
#include "shownrect.h"
#include "windowpeer.h"

#include "forms/image.h"

#include <cmath>
#include <limits>
#include <memory>
#endif

using forms::ErrorCode;

namespace {

// Width and Left count in units of this many twips, so the picture's 2910 twips read as about
// 1025.76. Height and Top need no factor.
constexpr double TwipsPerUnit = 2.8369136;

} // namespace

// Velmora's four buttons, clicked for real on the offscreen platform.
class VelmoraTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void zoom_data();
    void zoom();
    void move_data();
    void move();
    void enlargedPictureStaysBehindTheButtons();
    void shrinkingHasNoLowerLimit();
    void enlargingEndsInTheReportAtTheFirstRefusedStore();
    void failingWidthStepComesAfterTheNewHeight();
    void enlargeButtonShowsItsSecondPictureWhileHeldDown();
    void focusFollowsTabIndex();

private:
    QWidget *window() const;
    QPushButton *button(const char *name) const;
    void click(const QString &buttons);

    std::unique_ptr<ErrorRecorder> m_errors;
    std::unique_ptr<velmora::Form1> m_form;
};

void VelmoraTest::init()
{
    // The recorder comes before the form, so that it is in place while the form starts.
    m_errors = std::make_unique<ErrorRecorder>();
    m_form = std::make_unique<velmora::Form1>();
    QVERIFY(m_form->start());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void VelmoraTest::cleanup()
{
    // Reverse order of init: the recorder outlives the form.
    m_form.reset();
    m_errors.reset();
}

QWidget *VelmoraTest::window() const
{
    // The cast is unchecked: it holds only while the form's peer is a WindowPeer.
    return static_cast<forms::qt::WindowPeer *>(forms::FormAccess::peer(*m_form))->window();
}

QPushButton *VelmoraTest::button(const char *name) const
{
    // Searches all descendants by object name, which has to equal the control's name; null if no
    // button bears it.
    return window()->findChild<QPushButton *>(QLatin1String(name));
}

// Clicks buttons by number: "13" clicks Command1, then Command3.
void VelmoraTest::click(const QString &buttons)
{
    // Each character is one click, in order: "3333311" moves left five times, then enlarges twice.
    // The bytes from qPrintable live to the end of the statement, long enough for the lookup.
    for (const QChar number : buttons)
        QTest::mouseClick(button(qPrintable(QStringLiteral("Command") + number)), Qt::LeftButton);
}

void VelmoraTest::zoom_data()
{
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<double>("width"); // twips
    QTest::addColumn<double>("height");

    // Worked from 2910 by 2310 twips: 2910 * 1.5 = 4365, 2910 / 1.5 = 1940, 2910 * 1.5 * 1.5 =
    // 6547.5.
    QTest::newRow("enlarge") << "1" << 4365.0 << 3465.0;
    QTest::newRow("shrink") << "2" << 1940.0 << 1540.0;
    QTest::newRow("enlarge twice") << "11" << 6547.5 << 5197.5;
    QTest::newRow("enlarge then shrink") << "12" << 2910.0 << 2310.0;
    QTest::newRow("shrink then enlarge") << "21" << 2910.0 << 2310.0;
}

void VelmoraTest::zoom()
{
    QFETCH(QString, buttons);
    QFETCH(double, width);
    QFETCH(double, height);

    // Read from the form, as 2640 twips give an uneven number of units, about 930.59.
    const float left = m_form->Image1.Left.value();
    click(buttons);
    QVERIFY(m_errors->errors().empty());
    QVERIFY(std::abs(m_form->Image1.Width.value() * TwipsPerUnit - width) < 0.01);
    QVERIFY(std::abs(m_form->Image1.Height.value() - height) < 0.01);
    // The corner stays where it was: the picture grows right and down.
    QCOMPARE(m_form->Image1.Left.value(), left);
    QCOMPARE(m_form->Image1.Top.value(), 1800.0f);
}

void VelmoraTest::move_data()
{
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<int>("steps"); // of 200 units, to the right

    QTest::newRow("right") << "4" << 1;
    QTest::newRow("left") << "3" << -1;
    QTest::newRow("out on the right") << "4444444444" << 10;
    // Eight steps take Left from about 930.59 down to -669.41 units, so a clamp at the window's
    // edge would leave the picture in the wrong place after the way back.
    QTest::newRow("out on the left and back") << QStringLiteral("3").repeated(8) + QStringLiteral("4").repeated(8) << 0;
}

void VelmoraTest::move()
{
    QFETCH(QString, buttons);
    QFETCH(int, steps);

    const float left = m_form->Image1.Left.value();
    const float width = m_form->Image1.Width.value();
    click(buttons);
    QVERIFY(m_errors->errors().empty());
    // Every step rounds to a float again, so the result may differ slightly from one
    // multiplication.
    QVERIFY(std::abs(m_form->Image1.Left.value() - (left + 200.0f * steps)) < 1e-3);
    QCOMPARE(m_form->Image1.Width.value(), width);
    QCOMPARE(m_form->Image1.Height.value(), 2310.0f);
    QCOMPARE(m_form->Image1.Top.value(), 1800.0f);
}

void VelmoraTest::enlargedPictureStaysBehindTheButtons()
{
    const auto faces = [this] {
        // The whole window is grabbed, not each button alone, so that a picture painted over a
        // button would show in its crop.
        const QImage shot = window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QList<QImage> inside;
        for (const char *name : {"Command1", "Command2", "Command3", "Command4"})
            inside << shot.copy(button(name)->geometry().adjusted(3, 3, -3, -3));
        return inside;
    };
    const QList<QImage> before = faces();

    // Slid left under the buttons, raised to the top and enlarged past the window's edges.
    click(QStringLiteral("3333311"));
    m_form->Image1.Top = 0.0f;
    const QRect picture = shownRect(m_form->Image1);
    QVERIFY(picture.left() < 0 && picture.top() == 0);
    // Command4 is not covered: the picture now reaches from about -197 to 6351 twips, and that
    // button starts at 6720.
    for (const char *name : {"Command1", "Command2", "Command3"}) {
        QVERIFY(picture.contains(button(name)->geometry()));
        QCOMPARE(window()->childAt(button(name)->geometry().center()), button(name));
    }
    QCOMPARE(faces(), before);
}

void VelmoraTest::shrinkingHasNoLowerLimit()
{
    float previous = m_form->Image1.Height.value();
    // Roughly 270 divisions by 1.5 bring the height to the smallest float, so the last clicks
    // change nothing and the comparison has to allow equality.
    for (int i = 0; i < 300; ++i) {
        click(QStringLiteral("2"));
        QVERIFY(m_form->Image1.Height.value() <= previous);
        previous = m_form->Image1.Height.value();
    }
    QVERIFY(m_errors->errors().empty());
    // Each step rounds to the nearest float: the picture ends at the smallest
    // one there is, which a further shrink rounds back to.
    QVERIFY(m_form->Image1.Height.value() == std::numeric_limits<float>::denorm_min());
    QVERIFY(m_form->Image1.Width.value() == std::numeric_limits<float>::denorm_min());
    QVERIFY(window()->isVisible());
}

void VelmoraTest::enlargingEndsInTheReportAtTheFirstRefusedStore()
{
    // 2310 twips times 1.5 two hundred times passes the largest 32-bit float.
    int clicks = 0;
    // The limit of 400 ends the loop if no error comes; the count below then fails.
    while (m_errors->errors().empty() && clicks < 400) {
        click(QStringLiteral("1"));
        ++clicks;
    }
    QCOMPARE(clicks, 200);
    QCOMPARE(m_errors->errors().size(), 1u);
    QCOMPARE(m_errors->errors()[0].code(), ErrorCode::InvalidPropertyValue);
    QCOMPARE(m_errors->errors()[0].message(), std::string("Invalid property value: Image1.Height = inf"));
    QVERIFY(!window()->isVisible());
    // The refused store leaves the last finite height in place.
    QVERIFY(std::isfinite(m_form->Image1.Height.value()));
}

void VelmoraTest::failingWidthStepComesAfterTheNewHeight()
{
    // Fits a float, whose largest value is about 3.4e38, but 1.5 times as much, 4.5e38, does not.
    m_form->Image1.Width = 3e38f;
    click(QStringLiteral("1"));
    QCOMPARE(m_errors->errors().size(), 1u);
    QCOMPARE(m_errors->errors()[0].message(), std::string("Invalid property value: Image1.Width = inf"));
    QCOMPARE(m_form->Image1.Height.value(), 3465.0f);
    QCOMPARE(m_form->Image1.Width.value(), 3e38f);
}

void VelmoraTest::enlargeButtonShowsItsSecondPictureWhileHeldDown()
{
    QPushButton *enlarge = button("Command1");
    const QImage up = enlarge->grab().toImage();
    // Press and release are sent apart to grab the face in between. The release precedes the
    // checks, as a failed one returns at once.
    QTest::mousePress(enlarge, Qt::LeftButton);
    const QImage held = enlarge->grab().toImage();
    QTest::mouseRelease(enlarge, Qt::LeftButton);
    QVERIFY(held != up);
    // The plus sign sits on a blue disc; the up arrow is grey and black.
    const auto blueDisc = [](const QImage &face) {
        // Grey and black have about equal red and blue, so they cannot meet both limits.
        const QColor colour = face.pixel(face.rect().center() + QPoint(-8, -8));
        return colour.blue() > 150 && colour.red() < 100;
    };
    QVERIFY(blueDisc(up));
    QVERIFY(!blueDisc(held));
}

void VelmoraTest::focusFollowsTabIndex()
{
    // Focus may arrive a little after the window is exposed, so this comparison retries.
    QTRY_COMPARE(QApplication::focusWidget(), button("Command1"));
    // Follows tabIndex 1, 2, 3 of the layout, not the button numbers.
    for (const char *next : {"Command4", "Command3", "Command2"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button(next));
    }
}

// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(VelmoraTest)
#include "velmoratest.moc"
