#include <QTest>
#include <QTimer>
#include <QWidget>

// moc needs none of these and cannot read the C++20 library headers behind them.
#ifndef Q_MOC_RUN
#include "errorrecorder.h"
#include "forms/core/formaccess.h"
#include "tracerecorder.h"
#include "forms/core/trace.h"
#include "forms/image.h"
#include "forms/qt/formwindow.h"
#include "forms/qt/windowpeer.h"
#include "pippolo/form1.h"
#include <atomic>
#include <cfloat>
#include <cstdlib>
#include <new>
#include <string>
#endif

using forms::ErrorCode;

namespace {

// Set by OutOfMemoryAfter: the next allocation fails, as when memory has run out.
std::atomic<bool> failNextAllocation = false;

// Once the trace shows a given line, the next allocation fails. The runtime
// takes every finite position and a tick moves one axis only, so no position
// makes the tick fail after it has moved Top; running out of memory is the
// failure that any property call can meet, whatever it stores.
class OutOfMemoryAfter
{
public:
    explicit OutOfMemoryAfter(std::string line)
        : m_line(std::move(line))
    {
        m_previous = forms::trace::setSink([this](std::string_view traced) {
            m_previous(traced);
            // Armed only now, so that passing the line on allocates freely.
            if (traced == m_line)
                failNextAllocation = true;
        });
    }

    ~OutOfMemoryAfter()
    {
        forms::trace::setSink(m_previous);
        failNextAllocation = false;
    }

    OutOfMemoryAfter(const OutOfMemoryAfter &) = delete;
    OutOfMemoryAfter &operator=(const OutOfMemoryAfter &) = delete;

private:
    std::string m_line;
    forms::trace::Sink m_previous;
};

// Every digit a 32-bit float needs, so that comparisons are exact and readable.
QByteArray exactly(float value)
{
    return QByteArray::number(double(value), 'g', 9);
}

struct Direction
{
    const char *name;
    const char *button;
    int stepX;
    int stepY;
};

constexpr Direction directions[] = {
    {"up", "Command1", 0, -50},
    {"down", "Command2", 0, 50},
    {"left", "Command3", -50, 0},
    {"right", "Command4", 50, 0},
};

} // namespace

void *operator new(std::size_t size)
{
    if (failNextAllocation.exchange(false))
        throw std::bad_alloc();
    if (void *memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

// The nothrow form too: a sanitizer's own version of it would hand out memory
// that the free() below must not release.
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}

class PippoloTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tickOrderAndArithmetic_data();
    void tickOrderAndArithmetic();
    void steering_data();
    void steering();
    void tickRoundsToNearestSingle_data();
    void tickRoundsToNearestSingle();
    void figureLeavesTheWindowAndComesBack_data();
    void figureLeavesTheWindowAndComesBack();
    void failedCallAfterTopMovedKeepsTheMove();
    void timersMoveTheFigure();

private:
    QWidget *window() const;
    void press(const char *button) const;
    void tick() const;

    std::unique_ptr<ErrorRecorder> m_errors;
    std::unique_ptr<pippolo::Form1> m_form;
};

void PippoloTest::init()
{
    m_errors = std::make_unique<ErrorRecorder>();
    m_form = std::make_unique<pippolo::Form1>();
    QVERIFY(m_form->start());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    // Ticks are dispatched by hand, so that each test sees exactly the ticks it asks for.
    for (QTimer *timer : window()->findChildren<QTimer *>())
        timer->stop();
}

void PippoloTest::cleanup()
{
    m_form.reset();
    m_errors.reset();
}

QWidget *PippoloTest::window() const
{
    return static_cast<forms::qt::WindowPeer *>(forms::FormAccess::peer(*m_form))->window();
}

void PippoloTest::press(const char *button) const
{
    QWidget *widget = window()->findChild<QWidget *>(QLatin1String(button));
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

void PippoloTest::tick() const
{
    forms::FormAccess::dispatch(*m_form, m_form->Timer1, forms::Event::Timer);
}

void PippoloTest::tickOrderAndArithmetic_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QStringList>("expected");

    const auto lines = [](int top, int left) {
        return QStringList{
            QStringLiteral("forms.event: Timer1 Timer"),
            QStringLiteral("forms.property: get Image1.Top 720"),
            QStringLiteral("forms.property: set Image1.Top %1").arg(top),
            QStringLiteral("forms.property: get Image1.Left 480"),
            QStringLiteral("forms.property: set Image1.Left %1").arg(left),
        };
    };
    // At rest both positions are stored all the same.
    QTest::newRow("at rest") << QByteArray() << lines(720, 480);
    for (const Direction &direction : directions) {
        QTest::newRow(direction.name) << QByteArray(direction.button)
                                      << lines(720 + direction.stepY, 480 + direction.stepX);
    }
}

void PippoloTest::tickOrderAndArithmetic()
{
    QFETCH(QByteArray, button);
    QFETCH(QStringList, expected);

    if (!button.isEmpty())
        press(button.constData());
    TraceRecorder trace;
    tick();
    QCOMPARE(trace.lines(), expected);
    QVERIFY(m_errors->errors().empty());
}

void PippoloTest::steering_data()
{
    QTest::addColumn<QList<QByteArray>>("presses");
    QTest::addColumn<int>("stepX");
    QTest::addColumn<int>("stepY");

    QTest::newRow("at rest") << QList<QByteArray>() << 0 << 0;
    // Each press from each state: the last press alone sets the motion.
    for (const Direction &to : directions) {
        QTest::addRow("%s from rest", to.name) << QList<QByteArray>{to.button} << to.stepX << to.stepY;
        for (const Direction &from : directions) {
            QTest::addRow("%s from %s", to.name, from.name)
                << QList<QByteArray>{from.button, to.button} << to.stepX << to.stepY;
        }
    }
    QTest::newRow("right three times") << QList<QByteArray>{"Command4", "Command4", "Command4"} << 50 << 0;
    QTest::newRow("round the cross") << QList<QByteArray>{"Command1", "Command4", "Command2", "Command3"}
                                     << -50 << 0;
}

void PippoloTest::steering()
{
    QFETCH(QList<QByteArray>, presses);
    QFETCH(int, stepX);
    QFETCH(int, stepY);

    for (const QByteArray &button : presses)
        press(button.constData());
    const forms::Image &figure = m_form->Image1;
    for (int ticks = 1; ticks <= 3; ++ticks) {
        tick();
        QCOMPARE(exactly(figure.Left.value()), exactly(480.0f + ticks * stepX));
        QCOMPARE(exactly(figure.Top.value()), exactly(720.0f + ticks * stepY));
    }
    QVERIFY(m_errors->errors().empty());
}

void PippoloTest::tickRoundsToNearestSingle_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<float>("from");
    QTest::addColumn<float>("to");

    // Far out, floats lie 64 twips apart and then 128: the sum is rounded to
    // the nearest, and where that is the value read the figure stands still.
    QTest::newRow("right, 64 apart") << QByteArray("Command4") << 1e9f << 1000000064.0f;
    QTest::newRow("left, 64 apart") << QByteArray("Command3") << 1e9f << 999999936.0f;
    QTest::newRow("right, 256 apart") << QByteArray("Command4") << 2147483648.0f << 2147483648.0f;
    // The largest floats do not overflow: the sum rounds back to them.
    QTest::newRow("right at the largest") << QByteArray("Command4") << FLT_MAX << FLT_MAX;
    QTest::newRow("left at the lowest") << QByteArray("Command3") << -FLT_MAX << -FLT_MAX;
    // An inexact or denormal operand passes the check.
    QTest::newRow("right from a tiny fraction") << QByteArray("Command4") << 1e-30f << 50.0f;
    QTest::newRow("left from a denormal") << QByteArray("Command3") << FLT_TRUE_MIN << -50.0f;
    QTest::newRow("right keeps a fraction") << QByteArray("Command4") << 0.25f << 50.25f;
}

void PippoloTest::tickRoundsToNearestSingle()
{
    QFETCH(QByteArray, button);
    QFETCH(float, from);
    QFETCH(float, to);

    press(button.constData());
    m_form->Image1.Left = from;
    tick();
    QCOMPARE(exactly(m_form->Image1.Left.value()), exactly(to));
    QCOMPARE(exactly(m_form->Image1.Top.value()), exactly(720.0f));
    QVERIFY(m_errors->errors().empty());
}

void PippoloTest::figureLeavesTheWindowAndComesBack_data()
{
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("back");

    QTest::newRow("up") << QByteArray("Command1") << QByteArray("Command2");
    QTest::newRow("down") << QByteArray("Command2") << QByteArray("Command1");
    QTest::newRow("left") << QByteArray("Command3") << QByteArray("Command4");
    QTest::newRow("right") << QByteArray("Command4") << QByteArray("Command3");
}

void PippoloTest::figureLeavesTheWindowAndComesBack()
{
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, back);

    // 200 steps are 10,000 twips, beyond the client area whichever way.
    constexpr int Ticks = 200;
    const forms::Image &figure = m_form->Image1;
    press(out.constData());
    for (int i = 0; i < Ticks; ++i)
        tick();
    const QRectF client(0, 0, 8235, 6930);
    QVERIFY(!client.intersects(QRectF(figure.Left.value(), figure.Top.value(), 2655, 2655)));

    press(back.constData());
    for (int i = 0; i < Ticks; ++i)
        tick();
    QCOMPARE(exactly(figure.Left.value()), exactly(480.0f));
    QCOMPARE(exactly(figure.Top.value()), exactly(720.0f));
    QCOMPARE(exactly(figure.Width.value()), exactly(2655.0f));
    QCOMPARE(exactly(figure.Height.value()), exactly(2655.0f));
    QVERIFY(m_errors->errors().empty());
}

void PippoloTest::failedCallAfterTopMovedKeepsTheMove()
{
    press("Command1");
    TraceRecorder trace;
    {
        OutOfMemoryAfter fault("forms.property: get Image1.Left 480");
        tick();
    }
    QCOMPARE(m_errors->errors().size(), 1u);
    QCOMPARE(m_errors->errors()[0].code(), ErrorCode::OutOfMemory);
    QVERIFY(m_form->hasEnded());
    // The store of Left failed; the vertical move stored before it stays.
    QCOMPARE(trace.lines(QStringLiteral("forms.property")),
             QStringList({
                 QStringLiteral("forms.property: get Image1.Top 720"),
                 QStringLiteral("forms.property: set Image1.Top 670"),
                 QStringLiteral("forms.property: get Image1.Left 480"),
             }));
    QCOMPARE(exactly(m_form->Image1.Top.value()), exactly(670.0f));
    QCOMPARE(exactly(m_form->Image1.Left.value()), exactly(480.0f));

    tick(); // the program has ended: no tick runs any more
    QCOMPARE(exactly(m_form->Image1.Top.value()), exactly(670.0f));
    QCOMPARE(m_errors->errors().size(), 1u);
}

void PippoloTest::timersMoveTheFigure()
{
    TraceRecorder trace;
    press("Command4");
    for (QTimer *timer : window()->findChildren<QTimer *>()) {
        QCOMPARE(timer->interval(), 100);
        timer->start();
    }
    QTRY_VERIFY(trace.lines(QStringLiteral("forms.property: set Image1.Left")).size() >= 3);
    QTRY_VERIFY(trace.lines(QStringLiteral("forms.event: Timer2")).size() >= 2);

    const QStringList lefts = trace.lines(QStringLiteral("forms.property: set Image1.Left"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(lefts[i], QStringLiteral("forms.property: set Image1.Left %1").arg(530 + 50 * i));
    for (const QString &top : trace.lines(QStringLiteral("forms.property: set Image1.Top")))
        QCOMPARE(top, QStringLiteral("forms.property: set Image1.Top 720"));
    // A tick of Timer2 touches nothing: the next line is the next event.
    const QStringList lines = trace.lines();
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == QStringLiteral("forms.event: Timer2 Timer"))
            QVERIFY2(lines[i + 1].startsWith(QStringLiteral("forms.event:")), qPrintable(lines[i + 1]));
    }
}

QTEST_MAIN(PippoloTest)
#include "pippolotest.moc"
