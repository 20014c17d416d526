#include <QTest>

// moc needs none of these and cannot read the C++20 library headers behind them.
#ifndef Q_MOC_RUN
#include "errorrecorder.h"
#include "forms/core/formaccess.h"
#include "formwindow.h"
#include "randomrun.h"
#include "windowpeer.h"

#include "forms/image.h"
#include "quorrel/form1.h"
#endif

namespace {

// Quorrel's window with its waits cut short, so that a run holds many bounces.
class QuickForm1 : public quorrel::Form1
{
public:
    QuickForm1()
        : Form1(1, 1)
    {
    }
};

// The floor that Load fixes at the window's stored size, and where the globe
// rests on it, in pixels.
constexpr int Floor = 4260;
const QRect RestingGlobe(64, 284, 32, 32);

} // namespace

// Quorrel driven by random clicks on its window and on the resting globe and
// by key presses: each click beside the globe runs one whole bounce, which
// ends with the globe on the floor.
class QuorrelRun : public QObject
{
    Q_OBJECT

private slots:
    void run();
};

void QuorrelRun::run()
{
    RandomRun dice;
    ErrorRecorder errors;
    std::size_t heapAfterWarmUp = 0;
    {
        QuickForm1 form;
        QVERIFY(form.start());
        QWidget *window = static_cast<forms::qt::WindowPeer *>(forms::FormAccess::peer(form))->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::mouseClick(window, Qt::LeftButton, {}, RestingGlobe.center());
        QCOMPARE(form.Image1.Top.value(), float(Floor));

        int bounces = 1;
        constexpr int Actions = 2000;
        for (int action = 0; action < Actions; ++action) {
            if (action == Actions / 5)
                heapAfterWarmUp = heapInUse();
            const int roll = dice.below(100);
            if (roll < 2) {
                QPoint at(dice.below(window->width()), dice.below(window->height()));
                bounces += !RestingGlobe.contains(at);
                QTest::mouseClick(window, Qt::LeftButton, {}, at);
            } else if (roll < 40) {
                QTest::mouseClick(window, Qt::LeftButton, {},
                                  RestingGlobe.topLeft() + QPoint(dice.below(32), dice.below(32)));
            } else if (roll < 80) {
                QTest::keyClick(window, Qt::Key(Qt::Key_A + dice.below(26)));
            } else {
                QCoreApplication::processEvents();
            }
            QVERIFY2(errors.errors().empty(), dice.note());
            QVERIFY2(form.Image1.Top.value() == float(Floor)
                         && form.FloorTop.value() == Floor,
                     dice.note() + " after action " + QByteArray::number(action));
        }
        QVERIFY2(bounces >= 10, dice.note());
    }
    QCoreApplication::processEvents();
    const std::size_t heapAtEnd = heapInUse();
    QVERIFY2(heapAtEnd < heapAfterWarmUp + 256 * 1024,
             dice.note() + ": the heap grew from " + QByteArray::number(qulonglong(heapAfterWarmUp)) + " to "
                 + QByteArray::number(qulonglong(heapAtEnd)) + " bytes");
}

QTEST_MAIN(QuorrelRun)
#include "quorrelrun.moc"
