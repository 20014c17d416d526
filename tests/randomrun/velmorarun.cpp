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
#include "velmora/form1.h"

#include <algorithm>
#include <limits>
#endif

using forms::ErrorCode;

namespace {

constexpr double ZoomFactor = 1.5;
constexpr double Step = 200.0;

// What Image1 must hold after each click, worked out as the handlers do.
struct Expected
{
    float width;
    float height;
    float left;

    void apply(const QString &button)
    {
        if (button == QLatin1String("Command1")) {
            height = float(double(height) * ZoomFactor);
            width = float(double(width) * ZoomFactor);
        } else if (button == QLatin1String("Command2")) {
            height = float(double(height) / ZoomFactor);
            width = float(double(width) / ZoomFactor);
        } else if (button == QLatin1String("Command3")) {
            left = float(double(left) - Step);
        } else if (button == QLatin1String("Command4")) {
            left = float(double(left) + Step);
        }
    }
};

} // namespace

// Velmora driven by thousands of random clicks on its buttons and its window
// and key presses, checked against the arithmetic of its handlers after each.
class VelmoraRun : public QObject
{
    Q_OBJECT

private slots:
    void walk_data();
    void walk();
};

void VelmoraRun::walk_data()
{
    QTest::addColumn<int>("enlarge"); // weights of the actions, in percent
    QTest::addColumn<int>("shrink");
    QTest::addColumn<bool>("refused"); // the walk must end in the report

    // Some two hundred more enlarges than shrinks pass the largest float.
    QTest::newRow("up to the first refused store") << 45 << 25 << true;
    // Some three hundred more shrinks than enlarges leave nothing of the picture.
    QTest::newRow("down to nothing") << 25 << 45 << false;
}

void VelmoraRun::walk()
{
    QFETCH(int, enlarge);
    QFETCH(int, shrink);
    QFETCH(bool, refused);

    RandomRun dice;
    ErrorRecorder errors;
    std::size_t heapAfterWarmUp = 0;
    {
        velmora::Form1 form;
        QVERIFY(form.start());
        QWidget *window = static_cast<forms::qt::WindowPeer *>(forms::FormAccess::peer(form))->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        Expected expected{form.Image1.Width.value(), form.Image1.Height.value(), form.Image1.Left.value()};
        int enlarges = 0;
        float smallest = expected.height;

        constexpr int Actions = 3000;
        for (int action = 0; action < Actions && errors.errors().empty(); ++action) {
            if (action == Actions / 5)
                heapAfterWarmUp = heapInUse();
            const int roll = dice.below(100);
            QString button;
            if (roll < enlarge) {
                button = QStringLiteral("Command1");
            } else if (roll < enlarge + shrink) {
                button = QStringLiteral("Command2");
            } else if (roll < 85) {
                button = QStringLiteral("Command%1").arg(3 + dice.below(2));
            } else if (roll < 90) {
                // Space presses the focused button; Tab moves the focus on.
                QWidget *focused = QApplication::focusWidget();
                QVERIFY2(focused, dice.note());
                if (dice.chance(0.5)) {
                    QTest::keyClick(focused, Qt::Key_Space);
                    expected.apply(focused->objectName());
                    enlarges += focused->objectName() == QLatin1String("Command1");
                } else {
                    QTest::keyClick(focused, dice.chance(0.5) ? Qt::Key_Tab : Qt::Key_Backtab);
                }
            } else if (roll < 97) {
                // Anywhere in the window: on the picture, the wallpaper or a button.
                const QPoint at(dice.below(window->width()), dice.below(window->height()));
                QWidget *target = window->childAt(at);
                QTest::mouseClick(target ? target : window, Qt::LeftButton, {},
                                  target ? target->mapFrom(window, at) : at);
                if (target) {
                    expected.apply(target->objectName());
                    enlarges += target->objectName() == QLatin1String("Command1");
                }
            } else {
                QCoreApplication::processEvents(); // lets the window paint
            }
            if (!button.isEmpty()) {
                QTest::mouseClick(window->findChild<QPushButton *>(button), Qt::LeftButton);
                expected.apply(button);
                enlarges += button == QLatin1String("Command1");
            }
            if (!errors.errors().empty())
                break;
            QVERIFY2(form.Image1.Height.value() == expected.height && form.Image1.Width.value() == expected.width
                         && form.Image1.Left.value() == expected.left,
                     dice.note() + " after action " + QByteArray::number(action));
            smallest = std::min(smallest, expected.height);
        }

        if (refused) {
            QVERIFY2(errors.errors().size() == 1, dice.note());
            const forms::RuntimeError &error = errors.errors().front();
            QCOMPARE(error.code(), ErrorCode::InvalidPropertyValue);
            QVERIFY2(error.message() == "Invalid property value: Image1.Height = inf"
                         || error.message() == "Invalid property value: Image1.Width = inf",
                     error.what());
            QVERIFY2(enlarges >= 200, dice.note());
            QVERIFY(form.hasEnded());
            QVERIFY(!window->isVisible());
            // Nothing more runs once the report is made.
            for (const char *name : {"Command1", "Command2", "Command3", "Command4"})
                QTest::mouseClick(window->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
            QCOMPARE(errors.errors().size(), std::size_t(1));
        } else {
            QVERIFY2(errors.errors().empty(), dice.note());
            QVERIFY(window->isVisible());
            // Shrinking the smallest float rounds back to it: the picture became a speck.
            QVERIFY2(smallest == std::numeric_limits<float>::denorm_min(), dice.note());
        }
    }
    // The window's pictures, caches and widgets are gone with it.
    QCoreApplication::processEvents();
    const std::size_t heapAtEnd = heapInUse();
    QVERIFY2(heapAtEnd < heapAfterWarmUp + 256 * 1024,
             dice.note() + ": the heap grew from " + QByteArray::number(qulonglong(heapAfterWarmUp)) + " to "
                 + QByteArray::number(qulonglong(heapAtEnd)) + " bytes");
}

QTEST_MAIN(VelmoraRun)
#include "velmorarun.moc"
