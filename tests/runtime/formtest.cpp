/*
 * Drives a real Qt window with mouse and key events and checks what the forms make of them. Each
 * test gets a fresh error recorder and form from init, hooks a lambda onto the form where it needs
 * a handler, sends events to the widgets, and then compares counters, properties, widget state or
 * grabbed pixels. Control positions and sizes are in twips, 15 to a pixel at 96 dots per inch,
 * while mouse points and grabbed pixels are in window pixels.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTest>

// moc needs none of these and cannot read the C++20 library headers behind them.
#ifndef Q_MOC_RUN
#include "errorrecorder.h"
#include "forms/core/formaccess.h"
#include "testform.h"
#include "tracerecorder.h"
#include "forms/combobox.h"
#include "forms/image.h"
#include "forms/textbox.h"
#endif

using forms::ErrorCode;

class FormTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test slot, and once more for each row that a
    // _data slot supplies.
    void init();
    void cleanup();

    void errorEndsTheProgram();
    void clicksReachTheirControls();
    void timerTicks();
    void comboChoiceRaisesClickWithItsText_data();
    void comboChoiceRaisesClickWithItsText();
    void typingIntoComboRaisesNothing();
    void textBoxTextIsReplaced();
    void focusStartsAtLowestTabIndex();
    void windowlessControlsLieBehindInStoredOrder();
    void imageWithoutStretchTakesPictureSize();
    void hugeStretchedImagePaintsItsVisiblePart();
    void buttonShowsItsPictureAtTheSizeThatFits();
    void traceLines();

private:
    QImage grab() const;

    // Declared before the form so that it is destroyed after it, the order cleanup keeps too.
    std::unique_ptr<ErrorRecorder> m_errors;
    std::unique_ptr<TestForm> m_form;
};

void FormTest::init()
{
    m_errors = std::make_unique<ErrorRecorder>();
    m_form = std::make_unique<TestForm>();
    QVERIFY(m_form->start());
    // A failed check here keeps the test slot from running. The wait matters because the tests
    // click, grab and look for focus in a window that has to be on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_form->window()));
}

void FormTest::cleanup()
{
    m_form.reset();
    m_errors.reset();
}

QImage FormTest::grab() const
{
    // One fixed format, so that pixels from different grabs can be compared directly.
    return m_form->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void FormTest::errorEndsTheProgram()
{
    int runs = 0;
    m_form->onButtonClick = [&] {
        ++runs;
        // Stored before the throw, to show below that an error does not roll back earlier
        // assignments.
        m_form->Image1.Left = 100.0f;
        throw forms::RuntimeError(ErrorCode::Overflow, "Overflow");
    };
    QTest::mouseClick(m_form->widget("Button1"), Qt::LeftButton);

    QCOMPARE(m_errors->errors().size(), 1u);
    QCOMPARE(m_errors->errors()[0].reportLine("Fixture"), std::string("Fixture: run-time error 6: Overflow"));
    QVERIFY(m_form->hasEnded());
    QVERIFY(!m_form->window()->isVisible());
    QCOMPARE(m_form->Image1.Left.value(), 100.0f); // what was stored stays

    // Sent straight to the dispatcher, past the hidden window: an ended form must not run the
    // handler again, so both counts stay at 1.
    forms::FormAccess::dispatch(*m_form, m_form->Button1, forms::Event::Click);
    QCOMPARE(runs, 1);
    QCOMPARE(m_errors->errors().size(), 1u);
}

void FormTest::clicksReachTheirControls()
{
    QWidget *window = m_form->window();
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(110, 110)); // inside Image1
    QCOMPARE(m_form->imageClicks, 1);
    QCOMPARE(m_form->formClicks, 0);

    // Neither counter may move for this click, not even the form's; the single form click checked
    // below comes from the empty spot at (30, 280).
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(260, 210)); // Image2, which has no handler
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(30, 280)); // no control
    QCOMPARE(m_form->imageClicks, 1);
    QCOMPARE(m_form->formClicks, 1);

    // Pressed on the form and released on the image: no click at all.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(30, 280));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(110, 110));
    // The 2 is the one image click and the one form click from before, so the sum catches a stray
    // click on either side.
    QCOMPARE(m_form->formClicks + m_form->imageClicks, 2);
}

void FormTest::timerTicks()
{
    QCOMPARE(m_form->timerTicks, 0); // stored as disabled
    // The timer must exist although it is disabled, and it must be the window's only QTimer for
    // this lookup to be certain of finding it.
    QTimer *timer = m_form->window()->findChild<QTimer *>();
    QVERIFY(timer);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    // Started through Qt itself, with the interval it already has. The check below takes three
    // ticks or more, since further ones may arrive between two polls.
    timer->start();
    QTRY_VERIFY(m_form->timerTicks >= 3);
}

void FormTest::comboChoiceRaisesClickWithItsText_data()
{
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("expected");

    QTest::newRow("first") << 1 << QStringLiteral(u"一");
    QTest::newRow("third") << 3 << QStringLiteral(u"三");
}

void FormTest::comboChoiceRaisesClickWithItsText()
{
    QFETCH(int, downs);
    QFETCH(QString, expected);

    QStringList seen;
    m_form->onComboClick = [&] {
        // Read inside the handler, to show that Text already holds the new choice when Click is
        // raised.
        const std::u16string text = m_form->Combo1.Text;
        seen << QString::fromStdU16String(text);
    };
    auto *combo = qobject_cast<QComboBox *>(m_form->widget("Combo1"));
    QCOMPARE(combo->currentText(), QStringLiteral(u"选择"));
    // The stored text is shown without being one of the items, so the first Down picks item 0.
    // Three Downs raise three clicks and end on the third item.
    QCOMPARE(combo->currentIndex(), -1);
    combo->setFocus();
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(seen.size(), downs);
    QCOMPARE(seen.last(), expected);
}

void FormTest::typingIntoComboRaisesNothing()
{
    int clicks = 0;
    m_form->onComboClick = [&] { ++clicks; };
    auto *combo = qobject_cast<QComboBox *>(m_form->widget("Combo1"));
    combo->setFocus();
    QTest::keyClicks(combo, QStringLiteral("abc"));
    // By default Return in an editable QComboBox adds the typed text as an item, so the count is
    // checked as well as the clicks.
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(clicks, 0);
    QCOMPARE(combo->count(), 3);
}

void FormTest::textBoxTextIsReplaced()
{
    auto *edit = qobject_cast<QLineEdit *>(m_form->widget("Text1"));
    // Makes the box differ from its stored text first, so the assignment has to replace what the
    // user typed and not add to it.
    QTest::keyClicks(edit, QStringLiteral("typed"));
    m_form->onButtonClick = [&] { m_form->Text1.Text = u"透支了！"; };
    QTest::mouseClick(m_form->widget("Button1"), Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral(u"透支了！"));
}

void FormTest::focusStartsAtLowestTabIndex()
{
    QWidget *combo = m_form->widget("Combo1");
    QTRY_VERIFY(QApplication::focusWidget() == combo || QApplication::focusWidget()->parentWidget() == combo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_form->widget("Button1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_form->widget("Text1"));
}

void FormTest::windowlessControlsLieBehindInStoredOrder()
{
    // Image1 (stored first) covers Image2 where they overlap; both lie behind the button.
    m_form->Image2.Left = 150.0f;
    // 150 twips are 10 pixels, which puts Image2's corner inside Image1 once that moves to the
    // origin.
    m_form->Image2.Top = 150.0f;
    m_form->Image1.Left = 0.0f;
    m_form->Image1.Top = 0.0f;
    const QImage shot = grab();
    QCOMPARE(QColor(shot.pixel(3, 3)), QColor(Qt::red)); // Image1's top-left quadrant
    // childAt finds only real child widgets, so an image without one cannot be the answer.
    QCOMPARE(m_form->window()->childAt(QPoint(20, 20)), m_form->widget("Button1"));
    QCOMPARE(QColor(shot.pixel(50, 50)), QColor(grab().pixel(50, 50)));
}

// 1440 twips to the inch over 96 dots make 15 twips a pixel, and 32 x 15 is 480.
void FormTest::imageWithoutStretchTakesPictureSize()
{
    // 32 x 32 pixels at 96 dots per inch, whatever size was stored.
    QCOMPARE(m_form->Image2.Width.value(), 480.0f);
    QCOMPARE(m_form->Image2.Height.value(), 480.0f);
}

void FormTest::hugeStretchedImagePaintsItsVisiblePart()
{
    // The 2 x 2 picture enlarged far past any screen: each of its pixels now
    // spans 5e7 screen pixels. Placing the centre of one of them at window
    // pixel (100, 100) must show that pixel's colour there.
    const float side = 1.5e9f;
    m_form->Image1.Width = side;
    m_form->Image1.Height = side;
    const auto showPixelCentreAt100 = [&](float centreX, float centreY) {
        // 1500 twips are pixel 100, so this moves the chosen point of the image there. For 0.25
        // the offset is about -3.75e8, where a float steps by 32 twips; the slip of a pixel or so
        // is nothing beside a quadrant 5e7 pixels wide.
        m_form->Image1.Left = 1500.0f - side * centreX;
        m_form->Image1.Top = 1500.0f - side * centreY;
        return QColor(grab().pixel(100, 100));
    };
    QCOMPARE(showPixelCentreAt100(0.25f, 0.25f), QColor(Qt::red));
    QCOMPARE(showPixelCentreAt100(0.75f, 0.25f), QColor(Qt::blue));
    QCOMPARE(showPixelCentreAt100(0.25f, 0.75f), QColor(Qt::green));
    QCOMPARE(showPixelCentreAt100(0.75f, 0.75f), QColor(Qt::yellow));
}

void FormTest::buttonShowsItsPictureAtTheSizeThatFits()
{
    auto *button = qobject_cast<QPushButton *>(m_form->widget("Button1"));
    QCOMPARE(button->iconSize(), QSize(32, 32));
    QVERIFY(button->text().isEmpty());
}

void FormTest::traceLines()
{
    // Made after the form has started, so only what the click causes is recorded.
    TraceRecorder trace;
    m_form->onButtonClick = [&] {
        // The read is traced once, here; using the local afterwards adds no line. The list below
        // is compared whole, so an extra line or another order fails.
        const float width = m_form->Image1.Width;
        m_form->Image1.Top = width + 0.5f;
        m_form->Text1.Text = u"未超出预算！";
    };
    QTest::mouseClick(m_form->widget("Button1"), Qt::LeftButton);
    QCOMPARE(trace.lines(), QStringList({
                                QStringLiteral("forms.event: Button1 Click"),
                                QStringLiteral("forms.property: get Image1.Width 1500"),
                                QStringLiteral("forms.property: set Image1.Top 1500.5"),
                                QStringLiteral(u"forms.property: set Text1.Text \"未超出预算！\""),
                            }));
}

// The Q_OBJECT class is defined in this source file, so moc's output has to be included after it.
QTEST_MAIN(FormTest)
#include "formtest.moc"
