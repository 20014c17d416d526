/*
 * Plays 6000 random actions against one live window and checks it against a small model, the step
 * that the last arrow should have set. Clicks and keys go to the window and, where they hit an
 * arrow, to the model as well; a tick compares the picture's move with the model. Each action must
 * leave the error list empty, and once the form is gone the heap is compared with a reading taken
 * during the run.
 */
#include <QApplication>
#include <QPushButton>
#include <QTest>

// moc needs none of these and cannot read the C++20 library headers behind them.
#ifndef Q_MOC_RUN
#include "errorrecorder.h"
#include "forms/core/formaccess.h"
#include "formwindow.h"
#include "randomrun.h"
#include "windowpeer.h"

#include "forms/image.h"
#include "pippolo/form1.h"

#include <map>
#endif

// Pippolo driven by thousands of random arrow clicks, key presses and timer
// ticks: each tick moves the figure one step in the direction last chosen.
class PippoloRun : public QObject
{
    Q_OBJECT

private slots:
    void run();
};

void PippoloRun::run()
{
    // The step of a tick, across and down, after each arrow.
    const std::map<QString, QPoint> steps = {
        {QStringLiteral("Command1"), {0, -50}},
        {QStringLiteral("Command2"), {0, 50}},
        {QStringLiteral("Command3"), {-50, 0}},
        {QStringLiteral("Command4"), {50, 0}},
    };

    RandomRun dice;
    ErrorRecorder errors;
    std::size_t heapAfterWarmUp = 0;
    {
        pippolo::Form1 form;
        QVERIFY(form.start());
        QWidget *window = static_cast<forms::qt::WindowPeer *>(forms::FormAccess::peer(form))->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Starts as (0, 0), so ticks before the first arrow must leave the picture in place.
        QPoint step;
        // Names that are not in the map keep the last step, so callers may pass any widget's name.
        const auto chosen = [&](const QString &button) {
            if (const auto found = steps.find(button); found != steps.end())
                step = found->second;
        };

        constexpr int Actions = 6000;
        for (int action = 0; action < Actions; ++action) {
            // Read at action 1200, so that memory taken during the first fifth of the run does not
            // count as growth.
            if (action == Actions / 5)
                heapAfterWarmUp = heapInUse();
            const int roll = dice.below(100);
            if (roll < 50) {
                // A tick of Timer1; the window's own timer ticks as well, whenever
                // the events are processed.
                const float top = form.Image1.Top.value();
                const float left = form.Image1.Left.value();
                forms::FormAccess::dispatch(form, form.Timer1, forms::Event::Timer);
                // The sum is made in double and then narrowed to float, because the comparison is
                // exact: from 100 with a step of -50, Top must be 50.
                QVERIFY2(form.Image1.Top.value() == float(double(top) + step.y())
                             && form.Image1.Left.value() == float(double(left) + step.x()),
                         dice.note() + " after action " + QByteArray::number(action));
            } else if (roll < 80) {
                const QString button = QStringLiteral("Command%1").arg(1 + dice.below(4));
                QTest::mouseClick(window->findChild<QPushButton *>(button), Qt::LeftButton);
                chosen(button);
            } else if (roll < 90) {
                QWidget *focused = QApplication::focusWidget();
                QVERIFY2(focused, dice.note());
                if (dice.chance(0.5)) {
                    QTest::keyClick(focused, Qt::Key_Space);
                    chosen(focused->objectName());
                } else {
                    QTest::keyClick(focused, dice.chance(0.5) ? Qt::Key_Tab : Qt::Key_Backtab);
                }
            } else if (roll < 95) {
                const QPoint at(dice.below(window->width()), dice.below(window->height()));
                // Null where no child lies under the point; the click then goes to the window
                // itself and the step stays.
                QWidget *target = window->childAt(at);
                QTest::mouseClick(target ? target : window, Qt::LeftButton, {},
                                  target ? target->mapFrom(window, at) : at);
                if (target)
                    chosen(target->objectName());
            } else {
                QCoreApplication::processEvents();
            }
            QVERIFY2(errors.errors().empty(), dice.note() + " after action " + QByteArray::number(action));
        }
        QVERIFY(window->isVisible());
    }
    // The form has been destroyed by the end of the block above; events still pending are handled
    // before the heap is read.
    QCoreApplication::processEvents();
    const std::size_t heapAtEnd = heapInUse();
    QVERIFY2(heapAtEnd < heapAfterWarmUp + 256 * 1024,
             dice.note() + ": the heap grew from " + QByteArray::number(qulonglong(heapAfterWarmUp)) + " to "
                 + QByteArray::number(qulonglong(heapAtEnd)) + " bytes");
}

QTEST_MAIN(PippoloRun)
#include "pippolorun.moc"
