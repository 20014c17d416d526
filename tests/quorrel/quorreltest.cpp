#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>

// moc needs none of these and cannot read the C++20 library headers behind them.
#ifndef Q_MOC_RUN
#include "errorrecorder.h"
#include "forms/core/formaccess.h"
#include "formwindow.h"
#include "windowpeer.h"
#include "forms/core/trace.h"
#include "forms/image.h"
#include "quorrel/form1.h"
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#endif

using forms::ErrorCode;

namespace {

constexpr int Rebound = 400;

// One step of a bounce as the window shows it: where the globe went, and how
// many counts it then waited there.
struct Step
{
    int top;
    int wait;

    friend bool operator==(const Step &, const Step &) = default;
};

char *toString(const Step &step)
{
    return QTest::toString(QStringLiteral("Top %1, wait %2").arg(step.top).arg(step.wait));
}

// The steps of one bounce, built cycle by cycle: cycle k falls from 400(k-1)
// down to the floor and rises from it back up to 400k, and the bounce ends
// with the first cycle whose peak 400k reaches the floor.
QList<Step> expectedBounce(int floor, int fallWait, int riseWait)
{
    QList<Step> steps;
    for (int k = 1;; ++k) {
        for (int top = Rebound * (k - 1); top <= floor; ++top)
            steps.append({top, fallWait});
        for (int top = floor; top >= Rebound * k; --top)
            steps.append({top, riseWait});
        if (Rebound * k >= floor)
            return steps;
    }
}

// The values a bounce writes twice in a row: where it turns.
QList<int> turningPoints(const QList<Step> &steps)
{
    QList<int> turns;
    for (qsizetype i = 1; i < steps.size(); ++i) {
        if (steps[i].top == steps[i - 1].top)
            turns.append(steps[i].top);
    }
    return turns;
}

// The floor and each peak in turn, from the first peak up to the given one.
QList<int> floorAndPeaks(int floor, int lastPeak)
{
    QList<int> turns;
    for (int peak = Rebound; peak <= lastPeak; peak += Rebound)
        turns << floor << peak;
    return turns;
}

// Quorrel's window with its waits shortened, for bounces of millions of steps.
class QuickForm1 : public quorrel::Form1
{
public:
    static constexpr int FallWait = 3;
    static constexpr int RiseWait = 6;

    QuickForm1()
        : Form1(FallWait, RiseWait)
    {
    }
};

// Records every store of Image1.Top from the trace, with the DelayCount the
// window holds at that moment: the count at which the step before it ended.
class TopWrites
{
public:
    explicit TopWrites(const quorrel::Form1 &form)
        : m_form(form)
    {
        forms::trace::setRules("forms.property=true");
        m_previous = forms::trace::setSink([this](std::string_view line) { record(line); });
    }

    ~TopWrites()
    {
        forms::trace::setRules("");
        forms::trace::setSink(m_previous);
    }

    TopWrites(const TopWrites &) = delete;
    TopWrites &operator=(const TopWrites &) = delete;

    qsizetype size() const { return qsizetype(m_writes.size()); }
    void clear() { m_writes.clear(); }

    // The steps recorded so far; the wait of the last one is read from the window.
    QList<Step> steps() const
    {
        QList<Step> steps;
        for (std::size_t i = 0; i < m_writes.size(); ++i) {
            const int delayCount = i + 1 < m_writes.size() ? m_writes[i + 1].delayCount
                                                            : m_form.DelayCount.value();
            steps.append({m_writes[i].top, delayCount - 1});
        }
        return steps;
    }

    QList<int> tops(qsizetype from) const
    {
        QList<int> tops;
        for (auto it = m_writes.begin() + from; it != m_writes.end(); ++it)
            tops.append(it->top);
        return tops;
    }

private:
    struct Write
    {
        int top;
        int delayCount;
    };

    void record(std::string_view line)
    {
        constexpr std::string_view Prefix = "forms.property: set Image1.Top ";
        if (line.starts_with(Prefix)) {
            line.remove_prefix(Prefix.size());
            m_writes.push_back({std::stoi(std::string(line)), m_form.DelayCount.value()});
        } else {
            m_previous(line);
        }
    }

    const quorrel::Form1 &m_form;
    std::vector<Write> m_writes;
    forms::trace::Sink m_previous;
};

// Counts the window's paints that happen while a handler runs.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(const forms::Form &form)
        : m_form(form)
    {
    }

    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_form.isDispatching())
            ++m_paints;
        return false;
    }

private:
    const forms::Form &m_form;
    int m_paints = 0;
};

QWidget *windowOf(const forms::Form &form)
{
    return static_cast<forms::qt::WindowPeer *>(forms::FormAccess::peer(form))->window();
}

// Away from the globe, wherever it is: a Click of the window itself.
const QPoint Away(300, 60);

} // namespace

class QuorrelTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadFixesTheFloorAboveTheWindowBottom();
    void bounce_data();
    void bounce();
    void overflow_data();
    void overflow();
    void nextClickStartsAgainFromTheTop();
    void clickOnTheGlobeStartsNothing();
    void clicksDuringBounceWaitForItsEnd();
    void bounceIsPaintedAtMostOncePerFrame();

private:
    template <class F = quorrel::Form1>
    F &show();
    void clickAway() const;

    std::unique_ptr<ErrorRecorder> m_errors;
    std::unique_ptr<quorrel::Form1> m_form;
};

void QuorrelTest::init()
{
    m_errors = std::make_unique<ErrorRecorder>();
}

void QuorrelTest::cleanup()
{
    m_form.reset();
    m_errors.reset();
}

template <class F>
F &QuorrelTest::show()
{
    auto form = std::make_unique<F>();
    F &shown = *form;
    m_form = std::move(form);
    if (!m_form->start() || !QTest::qWaitForWindowExposed(windowOf(*m_form)))
        qFatal("the window did not show");
    return shown;
}

void QuorrelTest::clickAway() const
{
    QTest::mouseClick(windowOf(*m_form), Qt::LeftButton, {}, Away);
}

void QuorrelTest::loadFixesTheFloorAboveTheWindowBottom()
{
    quorrel::Form1 &form = show();
    // 5355 + 345 + 60 twips of outer height, less 1500.
    QCOMPARE(form.FloorTop.value(), 4260);
    // The globe takes the 32-pixel image's size and waits out of sight above.
    QCOMPARE(form.Image1.Width.value(), 480.0f);
    QCOMPARE(form.Image1.Height.value(), 480.0f);
    QVERIFY(form.Image1.Top.value() + form.Image1.Height.value() < 0);
}

void QuorrelTest::bounce_data()
{
    QTest::addColumn<int>("floor");
    QTest::addColumn<int>("writes");
    QTest::addColumn<QList<int>>("turns");
    QTest::addColumn<float>("restingTop");

    QTest::newRow("design size: 11 cycles") << 4260 << 45481 << floorAndPeaks(4260, 4000) << 4260.0f;
    QTest::newRow("multiple of 400: the last rise makes one step")
        << 4000 << 40020 << (floorAndPeaks(4000, 3600) << 4000) << 4000.0f;
    QTest::newRow("400: one fall, one rise step") << 400 << 402 << QList<int>{400} << 400.0f;
    QTest::newRow("401: a second short fall") << 401 << 406 << QList<int>{401, 400} << 401.0f;
    QTest::newRow("below the first peak: one fall") << 250 << 251 << QList<int>{} << 250.0f;
    QTest::newRow("1: one fall of two steps") << 1 << 2 << QList<int>{} << 1.0f;
    QTest::newRow("0: a single write") << 0 << 1 << QList<int>{} << 0.0f;
    QTest::newRow("negative: nothing moves") << -1 << 0 << QList<int>{} << -500.0f;
}

// With the program's own waits, every step counted in full.
void QuorrelTest::bounce()
{
    QFETCH(int, floor);
    QFETCH(int, writes);
    QFETCH(QList<int>, turns);
    QFETCH(float, restingTop);

    quorrel::Form1 &form = show();
    form.FloorTop = floor;
    TopWrites recorded(form);
    clickAway();

    const QList<Step> steps = recorded.steps();
    QCOMPARE(steps.size(), qsizetype(writes));
    QCOMPARE(turningPoints(steps), turns);
    QCOMPARE(steps, expectedBounce(floor, quorrel::Form1::FallDelay, quorrel::Form1::RiseDelay));
    QCOMPARE(form.Image1.Top.value(), restingTop);
    QVERIFY(m_errors->errors().empty());
}

void QuorrelTest::overflow_data()
{
    QTest::addColumn<bool>("quick");
    QTest::addColumn<int>("floor");
    QTest::addColumn<int>("writes");
    QTest::addColumn<int>("fallFrom");

    // The step at 32767 is shown and waited out; moving on from it overflows.
    QTest::newRow("32767: the first fall runs out of 16 bits") << false << 32767 << 32768 << 0;
    // 82 falls and 81 rises, then the 82nd peak of 32800 has no 16-bit value.
    QTest::newRow("32600: the 82nd peak runs out of 16 bits") << true << 32600 << 2657163 << 32400;
}

void QuorrelTest::overflow()
{
    QFETCH(bool, quick);
    QFETCH(int, floor);
    QFETCH(int, writes);
    QFETCH(int, fallFrom);

    quorrel::Form1 &form = quick ? show<QuickForm1>() : show();
    const int fallWait = quick ? QuickForm1::FallWait : quorrel::Form1::FallDelay;
    form.FloorTop = floor;
    TopWrites recorded(form);
    clickAway();

    QCOMPARE(m_errors->errors().size(), 1u);
    QCOMPARE(m_errors->errors()[0].code(), ErrorCode::Overflow);
    QVERIFY(form.hasEnded());
    QCOMPARE(recorded.size(), qsizetype(writes));
    // The error comes right after the wait of the fall's last step at the floor.
    QList<int> lastFall;
    for (int top = fallFrom; top <= floor; ++top)
        lastFall << top;
    QCOMPARE(recorded.tops(writes - lastFall.size()), lastFall);
    QCOMPARE(recorded.steps().last(), (Step{floor, fallWait}));
    QCOMPARE(form.Image1.Top.value(), float(floor));
}

void QuorrelTest::nextClickStartsAgainFromTheTop()
{
    quorrel::Form1 &form = show();
    clickAway();
    QCOMPARE(form.Image1.Top.value(), 4260.0f);

    TopWrites recorded(form);
    clickAway();
    QCOMPARE(recorded.steps(), expectedBounce(4260, quorrel::Form1::FallDelay, quorrel::Form1::RiseDelay));
}

void QuorrelTest::clickOnTheGlobeStartsNothing()
{
    quorrel::Form1 &form = show<QuickForm1>();
    clickAway();
    TopWrites recorded(form);
    // The resting globe covers pixels (64, 284) to (95, 315).
    QTest::mouseClick(windowOf(form), Qt::LeftButton, {}, QPoint(80, 300));
    QCOMPARE(recorded.size(), qsizetype(0));
    QTest::mouseClick(windowOf(form), Qt::LeftButton, {}, QPoint(80, 320));
    QCOMPARE(recorded.size(), qsizetype(45481));
}

// Clicks that arrive while a bounce runs are queued, not lost and not run
// inside it: each runs its own whole bounce once the one before has ended.
void QuorrelTest::clicksDuringBounceWaitForItsEnd()
{
    quorrel::Form1 &form = show<QuickForm1>();
    QWidget *window = windowOf(form);
    TopWrites recorded(form);
    for (int click = 0; click < 2; ++click) {
        const QPointF global = window->mapToGlobal(Away);
        // A second apart, or the two presses at one place would be a double-click.
        auto *press = new QMouseEvent(QEvent::MouseButtonPress, Away, global, Qt::LeftButton, Qt::LeftButton, {});
        press->setTimestamp(ulong(1000 + 1000 * click));
        QCoreApplication::postEvent(window, press);
        QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonRelease, Away, global,
                                                            Qt::LeftButton, Qt::NoButton, {}));
    }
    QTRY_COMPARE(recorded.size(), qsizetype(2 * 45481));
    const QList<Step> one = expectedBounce(4260, QuickForm1::FallWait, QuickForm1::RiseWait);
    QCOMPARE(recorded.steps(), one + one);
}

// The globe shows its motion while the handler runs, yet the window repaints
// at most once a display frame.
void QuorrelTest::bounceIsPaintedAtMostOncePerFrame()
{
    quorrel::Form1 &form = show();
    QWidget *window = windowOf(form);
    PaintCounter counter(form);
    window->installEventFilter(&counter);

    QElapsedTimer bounce;
    bounce.start();
    clickAway();
    const qint64 frames = bounce.nsecsElapsed() / (1'000'000'000 / 60);
    window->removeEventFilter(&counter);

    QVERIFY2(counter.paints() >= 2, "the globe was not painted while it moved");
    QVERIFY2(counter.paints() <= frames + 1,
             qPrintable(QStringLiteral("%1 paints in %2 frames").arg(counter.paints()).arg(frames)));
}

QTEST_MAIN(QuorrelTest)
#include "quorreltest.moc"
