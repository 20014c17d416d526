/*
 * Drives the corvanta form through its real widgets and checks the prices, pictures, verdict texts
 * and reported errors that follow. Before each test or data row, init refills the temporary
 * current directory with pictures, then creates an error recorder and a newly started form;
 * cleanup destroys the form, then the recorder, and clears the directory. Tests act mostly through
 * choose and press, then read the widgets, the form's own fields or a trace. Tests that damage a
 * picture or overflow a sum need this new start, because the form has ended afterwards.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QWheelEvent>
#include <QTest>

// moc needs none of these and cannot read the C++20 library headers behind them.
#ifndef Q_MOC_RUN
#include "errorrecorder.h"
#include "fonts.h"
#include "form1.h"
#include "forms/core/formaccess.h"
#include "formwindow.h"
#include "tracerecorder.h"
#include "windowpeer.h"

#include "forms/combobox.h"
#include "forms/image.h"
#include "forms/textbox.h"

#include <sys/stat.h>

#include <memory>
#endif

using forms::ErrorCode;

// Lets an ErrorCode travel through QVariant, which the code column of badFile_data needs.
Q_DECLARE_METATYPE(forms::ErrorCode)

namespace {

// The texts Text1 can show: the two results of a press, and Unchecked, which stands there until
// the first press.
const QString Within = QStringLiteral(u"未超出预算！");
const QString Over = QStringLiteral(u"透支了！");
const QString Unchecked = QStringLiteral(u"购物结果提示");

// The three lists share these names: jackets use the first two, trousers the first three, shoes
// all four. Indexes start at 0 while style numbers and file names start at 1, so Styles[0] goes
// with jacket_1.jpg.
const QStringList Styles = {QStringLiteral(u"款式一"), QStringLiteral(u"款式二"),
                            QStringLiteral(u"款式三"), QStringLiteral(u"款式四")};

} // namespace

// Corvanta's lists chosen from and its button pressed on the offscreen platform,
// in a current directory that holds the nine style pictures.
class CorvantaTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these three by name: initTestCase once before all tests, init and cleanup
    // around each test function and each of its data rows.
    void initTestCase();
    void init();
    void cleanup();

    // A slot ending in _data is not a test itself; it fills the table of rows for the slot of the
    // same name without the ending.
    void verdict_data();
    void verdict();
    void verdictChangesOnlyWhenPressed();
    void choosingAgainReplacesThePrice();
    void typingChangesNothing();
    void typedTextIsNotCompleted();
    void wheelChoosesOnlyInTheFocusedList_data();
    void wheelChoosesOnlyInTheFocusedList();
    void trousersTextIsReadAgainForTheSecondComparison_data();
    void trousersTextIsReadAgainForTheSecondComparison();
    void unknownShoeTextChangesNothing();
    void overflowingSum_data();
    void overflowingSum();
    void badFile_data();
    void badFile();
    void everyTextHasItsGlyphs_data();
    void everyTextHasItsGlyphs();

private:
    // These helpers are kept out of the slots so that Qt Test does not run them as tests. A failed
    // QVERIFY inside one returns from the helper only, and the calling test goes on.
    QWidget *window() const;
    QComboBox *comboBox(const char *name) const;
    void choose(const char *combo, const QString &item);
    void press();
    QString verdictShown() const;
    void replaceStyleFile(const QString &name, const QString &kind);

    QTemporaryDir m_dir;
    QString m_previous;
    // Declared before the form, so that the form is destroyed first even when cleanup has not run.
    std::unique_ptr<ErrorRecorder> m_errors;
    std::unique_ptr<corvanta::Form1> m_form;
};

void CorvantaTest::initTestCase()
{
    forms::qt::installFontSubstitutes(); // as the program does when it starts
    QVERIFY(m_dir.isValid());
    m_previous = QDir::currentPath();
    // The form finds its pictures by bare file name, so the current directory decides which files
    // it loads. Working on copies here lets badFile spoil them without touching the originals.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void CorvantaTest::init()
{
    // Every test starts from the nine pictures as they ship.
    const QDir styles(QStringLiteral(STYLES_DIR));
    for (const QString &name : styles.entryList({QStringLiteral("*.jpg")}, QDir::Files)) {
        // QFile::copy refuses to overwrite, so whatever still has the name must go first. That
        // includes a named pipe left by badFile, which the filter in cleanup does not list.
        QFile::remove(name);
        QVERIFY(QFile::copy(styles.filePath(name), name));
    }
    // A wrong or incomplete STYLES_DIR stops the test here, before it can look like a fault in the
    // form.
    QCOMPARE(QDir().entryList({QStringLiteral("*.jpg")}, QDir::Files).size(), 9);

    // The recorder comes first so that it already exists while the form is built and started.
    m_errors = std::make_unique<ErrorRecorder>();
    m_form = std::make_unique<corvanta::Form1>();
    QVERIFY(m_form->start());
    // Mouse clicks and popups need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void CorvantaTest::cleanup()
{
    // The reverse of the order in init: the recorder outlives the form.
    m_form.reset();
    m_errors.reset();
    for (const QString &name : QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // QFile::remove fails on a directory, such as the one badFile puts in place of a picture;
        // that one is removed with its contents.
        if (!QFile::remove(name))
            QDir(name).removeRecursively();
    }
}

QWidget *CorvantaTest::window() const
{
    // The cast holds only for a form running on the Qt peers, and the peer is asked for anew each
    // time because init makes a new form for each row.
    return static_cast<forms::qt::WindowPeer *>(forms::FormAccess::peer(*m_form))->window();
}

QComboBox *CorvantaTest::comboBox(const char *name) const
{
    // Qt object names equal the control names of the form, which is what makes this lookup work.
    // An unknown name gives null, which callers do not expect.
    return window()->findChild<QComboBox *>(QLatin1String(name));
}

// Chooses an item the way a user does: opens the list and clicks the item.
void CorvantaTest::choose(const char *combo, const QString &item)
{
    QComboBox *box = comboBox(combo);
    const int index = box->findText(item, Qt::MatchExactly);
    // findText returns -1 for a text that is not in the list; the failure message then shows the
    // item looked for.
    QVERIFY2(index >= 0, qPrintable(item));
    box->showPopup();
    QAbstractItemView *list = box->view();
    QTRY_VERIFY(list->isVisible());
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the list
    // widget around it.
    const QRect rect = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    // Waiting until the list has closed keeps the next click from landing on a popup that is still
    // open.
    QTRY_VERIFY(!list->isVisible());
}

void CorvantaTest::press()
{
    QTest::mouseClick(window()->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
}

QString CorvantaTest::verdictShown() const
{
    return window()->findChild<QLineEdit *>(QStringLiteral("Text1"))->text();
}

void CorvantaTest::verdict_data()
{
    QTest::addColumn<QString>("jacket");
    QTest::addColumn<QString>("trousers");
    QTest::addColumn<QString>("shoes");
    QTest::addColumn<QString>("expected");

    // An empty string means that no choice is made in that list, so its price stays 0 and adds
    // nothing to the sum.
    QTest::newRow("nothing chosen") << QString() << QString() << QString() << Within;
    QTest::newRow("only shoes 1, 380") << QString() << QString() << Styles[0] << Within;

    // Jacket, trousers and shoes by style number; these five alone exceed 800.
    const QStringList over = {QStringLiteral("1 1 1"), QStringLiteral("1 1 2"), QStringLiteral("2 1 1"),
                              QStringLiteral("2 1 2"), QStringLiteral("2 2 1")};
    for (int jacket = 0; jacket < 2; ++jacket) {
        for (int trousers = 0; trousers < 3; ++trousers) {
            for (int shoes = 0; shoes < 4; ++shoes) {
                // The tag doubles as the key looked up in the list of combinations over budget, so
                // both must keep the form of three numbers with single spaces.
                const QString tag = QStringLiteral("%1 %2 %3").arg(jacket + 1).arg(trousers + 1).arg(shoes + 1);
                QTest::newRow(qPrintable(tag)) << Styles[jacket] << Styles[trousers] << Styles[shoes]
                                               << (over.contains(tag) ? Over : Within);
            }
        }
    }
}

// "1 2 1" and "2 3 1" come to exactly 800, which is within the budget.
void CorvantaTest::verdict()
{
    QFETCH(QString, jacket);
    QFETCH(QString, trousers);
    QFETCH(QString, shoes);
    QFETCH(QString, expected);

    if (!jacket.isEmpty())
        choose("Combo1", jacket);
    if (!trousers.isEmpty())
        choose("Combo2", trousers);
    if (!shoes.isEmpty())
        choose("Combo3", shoes);
    // Choosing styles alone must leave the verdict text untouched; only the press below may change
    // it.
    QCOMPARE(verdictShown(), Unchecked);
    press();
    QCOMPARE(verdictShown(), expected);
    // A handler that failed with a runtime error could still leave a plausible text behind, so the
    // recorder is checked as well.
    QVERIFY(m_errors->errors().empty());
}

void CorvantaTest::verdictChangesOnlyWhenPressed()
{
    choose("Combo1", Styles[1]);
    choose("Combo2", Styles[1]);
    choose("Combo3", Styles[2]);
    press();
    QCOMPARE(verdictShown(), Within); // 720
    // Going from shoes three to shoes one raises the sum by 100, past the limit of 800, yet the
    // old verdict has to stay until the button is pressed.
    choose("Combo3", Styles[0]);
    QCOMPARE(verdictShown(), Within);
    press();
    QCOMPARE(verdictShown(), Over); // 820
    // A second press with the same choices must give the same result, which shows that sums do not
    // build up from one press to the next.
    press();
    QCOMPARE(verdictShown(), Over);
}

void CorvantaTest::choosingAgainReplacesThePrice()
{
    choose("Combo1", Styles[0]);
    QCOMPARE(m_form->JacketPrice.value(), qint16(280));
    choose("Combo1", Styles[1]);
    QCOMPARE(m_form->JacketPrice.value(), qint16(300));
    QCOMPARE(m_form->Image1.Picture.value().name(), std::string("jacket_2.jpg"));
    // Choosing a jacket twice must not spill over into the prices of the other two lists.
    QCOMPARE(m_form->TrousersPrice.value(), qint16(0));
    QCOMPARE(m_form->ShoesPrice.value(), qint16(0));
}

// The budget check keeps using the price of the style last chosen from the list.
void CorvantaTest::typingChangesNothing()
{
    // The third style sets the price to 120, which the typing below has to leave alone.
    choose("Combo2", Styles[2]);
    QComboBox *trousers = comboBox("Combo2");
    trousers->setFocus();
    trousers->lineEdit()->selectAll();
    // The characters are not ASCII and have no key code, so each is sent as an unknown key
    // carrying its text. The first one replaces the selected old text.
    for (const QChar character : Styles[0])
        QTest::sendKeyEvent(QTest::Click, trousers, Qt::Key_unknown, QString(character), Qt::NoModifier);
    // Return and Tab are the keys that could make an editable combo box accept the typed text as a
    // choice. The text does match an item, so the checks below show that neither key chooses it.
    QTest::keyClick(trousers, Qt::Key_Return);
    QTest::keyClick(trousers, Qt::Key_Tab);
    QCOMPARE(trousers->currentText(), Styles[0]);
    QCOMPARE(m_form->TrousersPrice.value(), qint16(120));
    QCOMPARE(m_form->Image2.Picture.value().name(), std::string("trousers_3.jpg"));

    auto *text = window()->findChild<QLineEdit *>(QStringLiteral("Text1"));
    // The verdict is later compared as a whole, so a typed x that survived the press would show up
    // there.
    QTest::keyClicks(text, QStringLiteral("x"));
    choose("Combo1", Styles[1]);
    choose("Combo3", Styles[0]);
    press();
    // The sum is 800, just within the limit; had the typed style counted, it would be 860 and the
    // verdict would differ.
    QCOMPARE(verdictShown(), Within); // 300 + 120 + 380, not 300 + 180 + 380
}

// Typing the start of an item leaves the text as typed: completed to the item,
// it would show a style whose picture and price were never loaded.
void CorvantaTest::typedTextIsNotCompleted()
{
    QComboBox *jackets = comboBox("Combo1");
    jackets->setFocus();
    jackets->lineEdit()->selectAll();
    // Created after the focus has moved, so that the trace covers nothing but the key press.
    TraceRecorder trace;
    // This one character begins every item, so a completer would have something to offer.
    QTest::sendKeyEvent(QTest::Click, jackets, Qt::Key_unknown, QString(Styles[0].front()), Qt::NoModifier);
    QCOMPARE(jackets->currentText(), QString(Styles[0].front()));
    // Inline completion appends the rest of an item as selected text, so an empty selection shows
    // that none took place.
    QCOMPARE(jackets->lineEdit()->selectedText(), QString());
    QVERIFY(trace.lines(QStringLiteral("forms.event")).isEmpty());
    QCOMPARE(m_form->JacketPrice.value(), qint16(0));
}

void CorvantaTest::wheelChoosesOnlyInTheFocusedList_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("price");

    // Without the focus the list keeps its initial heading and the price stays 0; with it, one
    // notch moves from no choice to the first style.
    QTest::newRow("list without the focus") << false << QStringLiteral(u"上衣(二款）") << 0;
    QTest::newRow("list with the focus") << true << Styles[0] << 280;
}

void CorvantaTest::wheelChoosesOnlyInTheFocusedList()
{
    QFETCH(bool, focused);
    QFETCH(QString, text);
    QFETCH(int, price);

    QComboBox *jackets = comboBox("Combo1");
    QWidget *other = window()->findChild<QLineEdit *>(QStringLiteral("Text1"));
    window()->activateWindow();
    // A widget reports hasFocus only while its window is active, so this must come before the
    // focus is set and checked.
    QVERIFY(QTest::qWaitForWindowActive(window()));
    (focused ? static_cast<QWidget *>(jackets) : other)->setFocus();
    QTRY_VERIFY(focused ? jackets->hasFocus() : other->hasFocus());

    const QPoint centre = jackets->rect().center();
    // An angle delta of -120 is one notch of an ordinary wheel, turned towards the user.
    QWheelEvent down(centre, jackets->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    // The event is sent straight to the list, wherever the mouse pointer happens to be.
    QApplication::sendEvent(jackets, &down);
    QCOMPARE(jackets->currentText(), text);
    QCOMPARE(m_form->JacketPrice.value(), qint16(price));
    // Turning the wheel over a list must not bring it the focus either.
    QCOMPARE(jackets->hasFocus(), focused);
}

void CorvantaTest::trousersTextIsReadAgainForTheSecondComparison_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("reads");
    QTest::addColumn<QString>("file");

    // Style one matches in the first comparison, so one read is enough. Styles two and three both
    // fail it and cause a second read; style three is then settled without a third.
    QTest::newRow("style one") << Styles[0] << 1 << QStringLiteral("trousers_1.jpg");
    QTest::newRow("style two") << Styles[1] << 2 << QStringLiteral("trousers_2.jpg");
    QTest::newRow("style three") << Styles[2] << 2 << QStringLiteral("trousers_3.jpg");
}

void CorvantaTest::trousersTextIsReadAgainForTheSecondComparison()
{
    QFETCH(QString, style);
    QFETCH(int, reads);
    QFETCH(QString, file);

    // Starts before the choice so that the reads made by the handler are caught.
    TraceRecorder trace;
    choose("Combo2", style);
    const QString read = QStringLiteral("forms.property: get Combo2.Text \"%1\"").arg(style);
    // Comparing the whole list checks both the number of reads and that each returned the chosen
    // text.
    QCOMPARE(trace.lines(QStringLiteral("forms.property: get Combo2.Text")),
             QStringList(QList<QString>(reads, read)));
    // The picture is in place before the price is stored.
    const QStringList sets = trace.lines(QStringLiteral("forms.property: set"));
    // The picture is the only property the handler may set; a further one would lengthen the list
    // and fail the test.
    QCOMPARE(sets, QStringList{QStringLiteral("forms.property: set Image2.Picture \"%1\"").arg(file)});
}

// Only a handler sees a text no list item has; the shoes handler then does nothing.
void CorvantaTest::unknownShoeTextChangesNothing()
{
    // Gives the price and picture known values that differ from their initial ones, so that a
    // reset would be noticed.
    choose("Combo3", Styles[1]);
    comboBox("Combo3")->setEditText(QStringLiteral(u"款式五"));
    // Changing the edit text is not a choice, so the Click is raised by hand to make the handler
    // run with this text.
    forms::FormAccess::dispatch(*m_form, m_form->Combo3, forms::Event::Click);
    QCOMPARE(m_form->ShoesPrice.value(), qint16(350));
    QCOMPARE(m_form->Image3.Picture.value().name(), std::string("shoes_2.jpg"));
    QVERIFY(m_errors->errors().empty());
}

void CorvantaTest::overflowingSum_data()
{
    QTest::addColumn<int>("jacket");
    QTest::addColumn<int>("trousers");
    QTest::addColumn<int>("shoes");
    QTest::addColumn<QString>("expected"); // empty: the sum overflows

    // Trousers are added to the jacket first: 32767 + 1 = 32768 is already out of range, even
    // though the shoes would bring the total back to 32767.
    QTest::newRow("trousers and jacket") << 1 << 32767 << -1 << QString();
    // The first addition gives 32700, which fits in 16 bits; the second gives 32800, which does
    // not.
    QTest::newRow("then shoes") << 700 << 32000 << 100 << QString();
    // -32768 - 1 = -32769 falls below the smallest 16-bit value, so the lower end is checked too.
    QTest::newRow("below the range") << -1 << -32768 << 0 << QString();
    // Adding the shoes to the jacket first would overflow.
    QTest::newRow("trousers first keeps it in range") << 32767 << -1 << 1 << Over;
    // The extreme values themselves are allowed: nothing overflows at 32767 here, or at -32768 in
    // the next row.
    QTest::newRow("largest sum") << 32767 << 0 << 0 << Over;
    QTest::newRow("negative sum") << -32768 << 0 << 0 << Within;
}

void CorvantaTest::overflowingSum()
{
    QFETCH(int, jacket);
    QFETCH(int, trousers);
    QFETCH(int, shoes);
    QFETCH(QString, expected);

    // The fields are set directly because the prices in the lists are far too small to reach the
    // limits of the range.
    m_form->JacketPrice = jacket;
    m_form->TrousersPrice = trousers;
    m_form->ShoesPrice = shoes;
    press();
    if (expected.isEmpty()) {
        QCOMPARE(m_errors->errors().size(), std::size_t(1));
        QCOMPARE(m_errors->errors().front().code(), ErrorCode::Overflow);
        // The error ends the form in the middle of the handler, before a verdict is written, so
        // Text1 keeps its initial text.
        QVERIFY(m_form->hasEnded());
        QCOMPARE(verdictShown(), Unchecked);
    } else {
        QVERIFY(m_errors->errors().empty());
        QCOMPARE(verdictShown(), expected);
    }
}

// Puts something other than a good picture under a style file's name.
void CorvantaTest::replaceStyleFile(const QString &name, const QString &kind)
{
    // For the kind "missing" this removal is all that happens, as none of the branches below
    // matches it.
    QVERIFY(QFile::remove(name));
    QFile file(name);
    const auto write = [&](const QByteArray &bytes) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
    };
    if (kind == QLatin1String("empty")) {
        write({});
    } else if (kind == QLatin1String("truncated")) {
        QFile whole(QDir(QStringLiteral(STYLES_DIR)).filePath(name));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        // Drops the second half of the bytes, so the file still begins like a real picture but
        // breaks off.
        write(whole.readAll().chopped(whole.size() / 2));
    } else if (kind == QLatin1String("no picture")) {
        write("a price list, not a picture\n");
    } else if (kind == QLatin1String("enormous")) {
        // A PNG header claiming 100000 x 100000 pixels, and nothing after it.
        write(QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000186a0000186a00806000000"));
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkdir(name));
    } else if (kind == QLatin1String("named pipe")) {
        // Nobody writes to this pipe, so a plain blocking open would wait for ever; the form has
        // to refuse it instead of hanging.
        QCOMPARE(mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    }
}

void CorvantaTest::badFile_data()
{
    QTest::addColumn<QByteArray>("combo");
    // This style differs from the one that fails, so a price or picture wrongly taken over from
    // the failing choice can be told from the old one.
    QTest::addColumn<QString>("before"); // chosen first, while its file is good
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<ErrorCode>("code");

    // Jacket two is loaded first, so after the failure the price must still be 300 and not the 280
    // of jacket one.
    QTest::newRow("jacket missing") << QByteArray("Combo1") << Styles[1] << Styles[0]
                                    << QStringLiteral("jacket_1.jpg") << QStringLiteral("missing")
                                    << ErrorCode::FileNotFound;
    QTest::newRow("jacket empty") << QByteArray("Combo1") << Styles[0] << Styles[1]
                                  << QStringLiteral("jacket_2.jpg") << QStringLiteral("empty")
                                  << ErrorCode::InvalidPicture;
    QTest::newRow("trousers truncated") << QByteArray("Combo2") << Styles[0] << Styles[1]
                                        << QStringLiteral("trousers_2.jpg") << QStringLiteral("truncated")
                                        << ErrorCode::InvalidPicture;
    QTest::newRow("trousers no picture") << QByteArray("Combo2") << Styles[1] << Styles[2]
                                         << QStringLiteral("trousers_3.jpg") << QStringLiteral("no picture")
                                         << ErrorCode::InvalidPicture;
    QTest::newRow("shoes directory") << QByteArray("Combo3") << Styles[0] << Styles[3]
                                     << QStringLiteral("shoes_4.jpg") << QStringLiteral("directory")
                                     << ErrorCode::FileAccess;
    QTest::newRow("shoes named pipe") << QByteArray("Combo3") << Styles[3] << Styles[2]
                                      << QStringLiteral("shoes_3.jpg") << QStringLiteral("named pipe")
                                      << ErrorCode::FileAccess;
    QTest::newRow("shoes enormous dimensions") << QByteArray("Combo3") << Styles[2] << Styles[0]
                                               << QStringLiteral("shoes_1.jpg") << QStringLiteral("enormous")
                                               << ErrorCode::InvalidPicture;
}

// The report names the file; the list's picture and price stay as they were.
void CorvantaTest::badFile()
{
    QFETCH(QByteArray, combo);
    QFETCH(QString, before);
    QFETCH(QString, style);
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(ErrorCode, code);

    // The last character of the control name is its number: "Combo2" gives 2, which selects Image2
    // and TrousersPrice.
    const int list = combo.back() - '0';
    forms::Image &image = list == 1 ? m_form->Image1 : list == 2 ? m_form->Image2 : m_form->Image3;
    // A reference to the form's own field, so reading it later shows the current price;
    // priceBefore below is a copy and keeps the old one.
    const forms::Int16 &price = list == 1 ? m_form->JacketPrice : list == 2 ? m_form->TrousersPrice
                                                                            : m_form->ShoesPrice;
    choose(combo.constData(), before);
    const std::string pictureBefore = image.Picture.value().name();
    const forms::Int16 priceBefore = price;

    // The file is spoiled only after the first choice, which needs the directory intact.
    replaceStyleFile(file, kind);
    choose(combo.constData(), style);

    QCOMPARE(m_errors->errors().size(), std::size_t(1));
    // The size check above must come first, since front() on an empty list is undefined.
    const forms::RuntimeError &error = m_errors->errors().front();
    QCOMPARE(error.code(), code);
    QVERIFY2(QString::fromStdString(error.message()).endsWith(file), error.what());
    QVERIFY(m_form->hasEnded());
    // The fields can still be read after the form has ended, because the object lives until
    // cleanup.
    QCOMPARE(image.Picture.value().name(), pictureBefore);
    QCOMPARE(price.value(), priceBefore.value());
}

void CorvantaTest::everyTextHasItsGlyphs_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("text");

    // The heading and the item texts are joined so that one row covers the characters of both.
    QTest::newRow("jacket list") << QByteArray("Combo1") << QStringLiteral(u"上衣(二款）款式一款式二");
    QTest::newRow("trousers list") << QByteArray("Combo2") << QStringLiteral(u"裤子（三款）款式三");
    QTest::newRow("shoes list") << QByteArray("Combo3") << QStringLiteral(u"鞋子（四款）款式四");
    QTest::newRow("button") << QByteArray("Command1") << QStringLiteral(u"价格核算");
    QTest::newRow("verdicts") << QByteArray("Text1") << Unchecked + Within + Over;
}

// No character shows as an empty box, whatever face stands in for the stored one.
void CorvantaTest::everyTextHasItsGlyphs()
{
    QFETCH(QByteArray, control);
    QFETCH(QString, text);

    // The font is taken from the live widget, so any substitution made for it is part of the
    // check.
    const QFont font = window()->findChild<QWidget *>(QLatin1String(control))->font();
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // A run holds glyphs from a single face, so text that falls back to another font comes in
    // several runs and each is checked.
    for (const QGlyphRun &run : layout.glyphRuns()) {
        // Glyph index 0 is the one a font uses for characters it lacks; the message names the face
        // concerned.
        QVERIFY2(!run.glyphIndexes().contains(0), qPrintable(run.rawFont().familyName()));
        // The lists must also keep their Kai style of face, which a fallback font with all the
        // glyphs could still lose.
        if (control.startsWith("Combo"))
            QVERIFY2(run.rawFont().familyName().contains(QLatin1String("Kai"), Qt::CaseInsensitive), qPrintable(run.rawFont().familyName()));
    }
}

QTEST_MAIN(CorvantaTest)
#include "corvantatest.moc"
