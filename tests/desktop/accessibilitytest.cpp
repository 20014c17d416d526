#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QHelpEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

// moc needs none of these and cannot read the C++20 library headers behind them.
#ifndef Q_MOC_RUN
#include "errorrecorder.h"
#include "forms/core/formaccess.h"
#include "formwindow.h"
#include "shownrect.h"
#include "windowpeer.h"

#include "corvanta/form1.h"
#include "pippolo/form1.h"
#include "quorrel/form1.h"
#include "velmora/form1.h"

#include "forms/image.h"
#include "forms/layout.h"

#include <functional>
#include <map>
#include <memory>
#endif

namespace {

const std::map<QString, std::function<std::unique_ptr<forms::Form>()>> programs = {
    {QStringLiteral("velmora"), [] { return std::make_unique<velmora::Form1>(); }},
    {QStringLiteral("pippolo"), [] { return std::make_unique<pippolo::Form1>(); }},
    {QStringLiteral("corvanta"), [] { return std::make_unique<corvanta::Form1>(); }},
    {QStringLiteral("quorrel"), [] { return std::make_unique<quorrel::Form1>(); }},
};

// Quorrel with one count per step of its waits, so that a bounce is quick.
class QuickQuorrel : public quorrel::Form1
{
public:
    QuickQuorrel()
        : Form1(1, 1)
    {
    }
};

forms::qt::FormWindow *windowOf(const forms::Form &form)
{
    return static_cast<forms::qt::WindowPeer *>(forms::FormAccess::peer(form))->window();
}

// The child of the window's accessible object that stands for a control: a
// widget's own object, or the windowless control that covers its rectangle.
QAccessibleInterface *accessibleControl(const forms::Form &form, const QString &name)
{
    forms::qt::FormWindow *window = windowOf(form);
    const forms::Control *control = form.findControl(name.toStdString());
    if (!control)
        return nullptr;
    QAccessibleInterface *windowInterface = QAccessible::queryAccessibleInterface(window);
    for (int i = 0; i < windowInterface->childCount(); ++i) {
        QAccessibleInterface *child = windowInterface->child(i);
        if (child->object() ? child->object()->objectName() == name
                            : child->rect() == QRect(window->mapToGlobal(shownRect(*control).topLeft()),
                                                     shownRect(*control).size()))
            return child;
    }
    return nullptr;
}

// The texts that assistive technology is told a control now holds.
QStringList toldTexts;

void recordTextUpdates(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::TextUpdated)
        toldTexts << static_cast<QAccessibleTextUpdateEvent *>(event)->textInserted();
    else if (event->type() == QAccessible::TextInserted)
        toldTexts << static_cast<QAccessibleTextInsertEvent *>(event)->textInserted();
}

} // namespace

// What assistive technology finds in each program's window through Qt's
// accessibility interface, and each program driven by the keyboard alone.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void controls_data();
    void controls();
    void everyVisibleControlIsInTheTree_data();
    void everyVisibleControlIsInTheTree();
    void keyboardOnlyOutfitCheck();
    void pictureButtonHintShowsOnHover();
    void verdictIsToldToScreenReaders();
    void windowWithoutFocusableControlsIsClickedFromKeyboard_data();
    void windowWithoutFocusableControlsIsClickedFromKeyboard();

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

void AccessibilityTest::initTestCase()
{
    // Corvanta reads its style pictures from the current directory.
    QVERIFY(m_dir.isValid());
    m_previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    const QDir styles(QStringLiteral(STYLES_DIR));
    for (const QString &name : styles.entryList({QStringLiteral("*.jpg")}, QDir::Files))
        QVERIFY(QFile::copy(styles.filePath(name), name));
}

void AccessibilityTest::cleanupTestCase()
{
    QDir::setCurrent(m_previous);
}

void AccessibilityTest::controls_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    const auto row = [](const char *tag, const char *program, const char *control, QAccessible::Role role,
                        const QString &name) {
        QTest::newRow(tag) << QString::fromLatin1(program) << QString::fromLatin1(control) << role << name;
    };
    const auto button = QAccessible::Button;
    const auto graphic = QAccessible::Graphic;
    // Picture buttons: named by their tooltip where they have one, otherwise by their picture.
    row("velmora enlarge", "velmora", "Command1", button, QStringLiteral(u"放大"));
    row("velmora shrink", "velmora", "Command2", button, QStringLiteral(u"缩小"));
    row("velmora left", "velmora", "Command3", button, QStringLiteral(u"向左箭头"));
    row("velmora right", "velmora", "Command4", button, QStringLiteral(u"向右箭头"));
    row("velmora cartoon", "velmora", "Image1", graphic, QStringLiteral(u"手捧麦穗的小仙女"));
    row("pippolo up", "pippolo", "Command1", button, QStringLiteral(u"向上箭头"));
    row("pippolo down", "pippolo", "Command2", button, QStringLiteral(u"向下箭头"));
    row("pippolo left", "pippolo", "Command3", button, QStringLiteral(u"向左箭头"));
    row("pippolo right", "pippolo", "Command4", button, QStringLiteral(u"向右箭头"));
    row("pippolo figure", "pippolo", "Image1", graphic, QStringLiteral(u"戴红帽子的卡通小人"));
    // Lists keep the name of what they are for once a style shows in them.
    row("corvanta jackets", "corvanta", "Combo1", QAccessible::ComboBox, QStringLiteral(u"上衣(二款）"));
    row("corvanta trousers", "corvanta", "Combo2", QAccessible::ComboBox, QStringLiteral(u"裤子（三款）"));
    row("corvanta shoes", "corvanta", "Combo3", QAccessible::ComboBox, QStringLiteral(u"鞋子（四款）"));
    row("corvanta check", "corvanta", "Command1", button, QStringLiteral(u"价格核算"));
    row("corvanta verdict", "corvanta", "Text1", QAccessible::EditableText, QStringLiteral(u"购物结果"));
    row("corvanta title", "corvanta", "Label1", QAccessible::StaticText, QStringLiteral(u"Corvanta"));
    row("corvanta jacket", "corvanta", "Image1", graphic, QStringLiteral(u"上衣"));
    row("corvanta trousers picture", "corvanta", "Image2", graphic, QStringLiteral(u"裤子"));
    row("corvanta shoes picture", "corvanta", "Image3", graphic, QStringLiteral(u"鞋子"));
    row("corvanta bracelet", "corvanta", "Image5", graphic, QStringLiteral(u"心形链环手链"));
    row("quorrel globe", "quorrel", "Image1", graphic, QStringLiteral(u"地球"));
}

void AccessibilityTest::controls()
{
    QFETCH(QString, program);
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);

    ErrorRecorder errors;
    const std::unique_ptr<forms::Form> form = programs.at(program)();
    QVERIFY(form->start());
    QVERIFY(QTest::qWaitForWindowExposed(windowOf(*form)));

    QAccessibleInterface *accessible = accessibleControl(*form, control);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    // A name is said once: no control's description repeats it, and a
    // hint that names a button is not read again as its description.
    QCOMPARE(accessible->text(QAccessible::Description), QString());
    QCOMPARE(accessible->parent(), QAccessible::queryAccessibleInterface(windowOf(*form)));
}

void AccessibilityTest::everyVisibleControlIsInTheTree_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("controls");

    // Timers have no appearance and so no place in the tree.
    QTest::newRow("velmora") << QStringLiteral("velmora") << QStringLiteral("Velmora") << 5;
    QTest::newRow("pippolo") << QStringLiteral("pippolo") << QStringLiteral("Pippolo") << 5;
    QTest::newRow("corvanta") << QStringLiteral("corvanta") << QStringLiteral("Brisvane") << 10;
    QTest::newRow("quorrel") << QStringLiteral("quorrel") << QStringLiteral("Quorrel") << 1;
}

void AccessibilityTest::everyVisibleControlIsInTheTree()
{
    QFETCH(QString, program);
    QFETCH(QString, caption);
    QFETCH(int, controls);

    ErrorRecorder errors;
    const std::unique_ptr<forms::Form> form = programs.at(program)();
    QVERIFY(form->start());
    QVERIFY(QTest::qWaitForWindowExposed(windowOf(*form)));

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(windowOf(*form));
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), caption);
    QCOMPARE(window->childCount(), controls);
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface *child = window->child(i);
        QCOMPARE(window->indexOfChild(child), i);
        QVERIFY(child->role() != QAccessible::NoRole && child->role() != QAccessible::Client);
        // Where it lies on the screen, it is found, or a control in front of it.
        QAccessibleInterface *found = window->childAt(child->rect().center().x(), child->rect().center().y());
        QVERIFY(found);
        QVERIFY(window->indexOfChild(found) <= i);
    }
}

// Corvanta from start to verdict with the keyboard alone: Tab in TabIndex
// order, arrow keys to choose a style (each choice a Click that loads the
// picture and records the price), Space to press the check button.
void AccessibilityTest::keyboardOnlyOutfitCheck()
{
    ErrorRecorder errors;
    corvanta::Form1 form;
    QVERIFY(form.start());
    forms::qt::FormWindow *window = windowOf(form);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QAccessibleInterface *windowInterface = QAccessible::queryAccessibleInterface(window);

    const auto focusedName = [&] {
        QAccessibleInterface *focused = windowInterface->focusChild();
        return focused ? focused->text(QAccessible::Name) : QString();
    };
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };

    QTRY_COMPARE(focusedName(), QStringLiteral(u"鞋子（四款）"));
    press(Qt::Key_Down);
    press(Qt::Key_Tab);
    QCOMPARE(focusedName(), QStringLiteral(u"上衣(二款）"));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Tab);
    QCOMPARE(focusedName(), QStringLiteral(u"裤子（三款）"));
    press(Qt::Key_Down);
    press(Qt::Key_Tab); // past the title label, which takes no focus
    QCOMPARE(focusedName(), QStringLiteral(u"价格核算"));
    press(Qt::Key_Space);
    press(Qt::Key_Tab);

    QAccessibleInterface *verdict = windowInterface->focusChild();
    QVERIFY(verdict);
    QCOMPARE(verdict->role(), QAccessible::EditableText);
    // Shoes one (380), jackets two (300), trousers one (180): 860 is over budget.
    QCOMPARE(verdict->text(QAccessible::Value), QStringLiteral(u"透支了！"));
    QCOMPARE(form.Image3.Picture.value().name(), std::string("shoes_1.jpg"));
    QCOMPARE(form.Image1.Picture.value().name(), std::string("jacket_2.jpg"));
    QCOMPARE(form.Image2.Picture.value().name(), std::string("trousers_1.jpg"));
    QVERIFY(errors.errors().empty());
}

// Velmora's enlarge button is named by its hint, and the hint still shows
// when the mouse rests on it.
void AccessibilityTest::pictureButtonHintShowsOnHover()
{
    ErrorRecorder errors;
    velmora::Form1 form;
    QVERIFY(form.start());
    forms::qt::FormWindow *window = windowOf(form);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *button = window->findChild<QWidget *>(QStringLiteral("Command1"));
    QVERIFY(button);

    const QPoint centre = button->rect().center();
    QHelpEvent hover(QEvent::ToolTip, centre, button->mapToGlobal(centre));
    QApplication::sendEvent(button, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral(u"放大"));
}

// The verdict is told where it is written, though the focus stays on the
// button that asked for it; pressed again, the same verdict is told again.
// Qt tells assistive technology only while a screen reader's bus listens.
void AccessibilityTest::verdictIsToldToScreenReaders()
{
    ErrorRecorder errors;
    corvanta::Form1 form;
    QVERIFY(form.start());
    forms::qt::FormWindow *window = windowOf(form);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const bool busExpected = qEnvironmentVariableIsSet("FORMS_SCREEN_READER_BUS");
    if (!busExpected && !QAccessible::isActive())
        QSKIP("no screen reader's bus listens here; run under tests/x11/screenreader.sh");
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);

    auto *button = window->findChild<QWidget *>(QStringLiteral("Command1"));
    QVERIFY(button);
    toldTexts.clear();
    QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(recordTextUpdates);
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Space);
    QTRY_VERIFY2(toldTexts == QStringList({QStringLiteral(u"未超出预算！"), QStringLiteral(u"未超出预算！")}),
                 qPrintable(toldTexts.join(QLatin1Char('|'))));
    QAccessible::installUpdateHandler(previous);
    QVERIFY(errors.errors().empty());
}

void AccessibilityTest::windowWithoutFocusableControlsIsClickedFromKeyboard_data()
{
    QTest::addColumn<bool>("throughAction");

    QTest::newRow("Space") << false;
    QTest::newRow("press action") << true;
}

// Quorrel's only event is a click on its window: Space and the press action of
// its accessible object raise it as the mouse does, and the globe comes to rest
// on the floor.
void AccessibilityTest::windowWithoutFocusableControlsIsClickedFromKeyboard()
{
    QFETCH(bool, throughAction);

    ErrorRecorder errors;
    QuickQuorrel form;
    QVERIFY(form.start());
    forms::qt::FormWindow *window = windowOf(form);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_COMPARE(QApplication::focusWidget(), window);
    QVERIFY(form.Image1.Top.value() < 0);

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window);
    QVERIFY(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    if (throughAction)
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    else
        QTest::keyClick(window, Qt::Key_Space);

    QVERIFY(form.FloorTop.value() > 0);
    QCOMPARE(form.Image1.Top.value(), float(form.FloorTop.value()));
    QVERIFY(errors.errors().empty());
}

QTEST_MAIN(AccessibilityTest)
#include "accessibilitytest.moc"
