#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

// moc needs none of these and cannot read the C++20 library headers behind them.
#ifndef Q_MOC_RUN
#include "errorrecorder.h"
#include "forms/core/formaccess.h"
#include "formwindow.h"
#include "randomrun.h"
#include "windowpeer.h"

#include "corvanta/form1.h"
#include "forms/combobox.h"
#include "forms/image.h"
#include "forms/textbox.h"

#include <map>
#include <memory>
#include <optional>
#endif

using forms::ErrorCode;

namespace {

// The style files of each list, by item, and their prices.
struct Style
{
    const char *file;
    int price;
};

const std::vector<std::vector<Style>> Lists = {
    {{"jacket_1.jpg", 280}, {"jacket_2.jpg", 300}},
    {{"trousers_1.jpg", 180}, {"trousers_2.jpg", 140}, {"trousers_3.jpg", 120}},
    {{"shoes_1.jpg", 380}, {"shoes_2.jpg", 350}, {"shoes_3.jpg", 280}, {"shoes_4.jpg", 300}},
};

const Qt::Key ListKeys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End};

// What a file that a user broke makes a choice of its style report.
enum class Damage { Deleted, Emptied, NoPicture, CutShort };

} // namespace

// Corvanta driven by thousands of random choices from its lists, presses of its
// button and typing, while its style files are replaced, deleted or damaged
// between two choices.
class CorvantaRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void replacedFiles();
    void damagedFiles();

private:
    QWidget *window() const;
    // Presses a key in a random list; the list and the item when it made a choice.
    std::optional<std::pair<int, int>> pressInList(RandomRun &dice);
    void checkChoice(int list, int item, RandomRun &dice) const;
    void replace(const QString &file, const QByteArray &bytes, RandomRun &dice);
    void damage(const QString &file, Damage damage);

    QTemporaryDir m_dir;
    QList<QByteArray> m_pictures; // valid pictures of several sizes and formats
    QList<QSize> m_sizes;
    std::map<QString, QSize> m_expectedSize; // of each style file as it is now
    std::unique_ptr<ErrorRecorder> m_errors;
    std::unique_ptr<corvanta::Form1> m_form;
    int m_prices[3] = {};
};

void CorvantaRun::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    const QDir styles(QStringLiteral(STYLES_DIR));
    for (const QString &name : styles.entryList({QStringLiteral("*.jpg")}, QDir::Files)) {
        QFile file(styles.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_pictures << file.readAll();
        m_sizes << QImage::fromData(m_pictures.last()).size();
    }
    for (const auto &[size, format] : {std::pair{QSize(40, 30), "JPEG"}, {QSize(137, 200), "JPEG"}, {QSize(17, 9), "PNG"}}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkYellow);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, format));
        m_pictures << bytes;
        m_sizes << size;
    }
}

void CorvantaRun::init()
{
    const QDir styles(QStringLiteral(STYLES_DIR));
    for (const QString &name : styles.entryList({QStringLiteral("*.jpg")}, QDir::Files)) {
        QFile::remove(name);
        QVERIFY(QFile::copy(styles.filePath(name), name));
        m_expectedSize[name] = QImage(name).size();
    }
    m_errors = std::make_unique<ErrorRecorder>();
}

void CorvantaRun::cleanup()
{
    m_form.reset();
    m_errors.reset();
}

QWidget *CorvantaRun::window() const
{
    return static_cast<forms::qt::WindowPeer *>(forms::FormAccess::peer(*m_form))->window();
}

std::optional<std::pair<int, int>> CorvantaRun::pressInList(RandomRun &dice)
{
    const int list = dice.below(3);
    auto *combo = window()->findChild<QComboBox *>(QStringLiteral("Combo%1").arg(list + 1));
    const int before = combo->currentIndex();
    QTest::keyClick(combo, ListKeys[dice.below(4)]);
    if (combo->currentIndex() == before)
        return std::nullopt;
    return std::pair{list, combo->currentIndex()};
}

// The chosen style's picture, as its file is now, and its price are in place.
void CorvantaRun::checkChoice(int list, int item, RandomRun &dice) const
{
    const Style &style = Lists[list][item];
    const forms::Image &image = list == 0 ? m_form->Image1 : list == 1 ? m_form->Image2 : m_form->Image3;
    const forms::Int16 &price = list == 0 ? m_form->JacketPrice : list == 1 ? m_form->TrousersPrice
                                                                            : m_form->ShoesPrice;
    const forms::Picture &picture = image.Picture.value();
    QVERIFY2(picture.name() == style.file, dice.note());
    QVERIFY2(QSize(picture.width(), picture.height()) == m_expectedSize.at(QLatin1String(style.file)), dice.note());
    QVERIFY2(price.value() == style.price, dice.note());
}

// As a user saves a new picture: in place, or written beside and renamed over.
void CorvantaRun::replace(const QString &file, const QByteArray &bytes, RandomRun &dice)
{
    if (dice.chance(0.5)) {
        QFile in(file);
        QVERIFY(in.open(QIODevice::WriteOnly | QIODevice::Truncate));
        in.write(bytes);
    } else {
        QSaveFile beside(file);
        QVERIFY(beside.open(QIODevice::WriteOnly));
        beside.write(bytes);
        QVERIFY(beside.commit());
    }
}

void CorvantaRun::damage(const QString &file, Damage damage)
{
    QFile::remove(file);
    QFile out(file);
    switch (damage) {
    case Damage::Deleted:
        break;
    case Damage::Emptied:
        QVERIFY(out.open(QIODevice::WriteOnly));
        break;
    case Damage::NoPicture:
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("the prices of the new season\n");
        break;
    case Damage::CutShort:
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(m_pictures.first().left(m_pictures.first().size() / 2));
        break;
    }
}

// Ten thousand choices in a row, the files replaced by other pictures between
// them, leave no file open and no memory taken.
void CorvantaRun::replacedFiles()
{
    RandomRun dice;
    m_form = std::make_unique<corvanta::Form1>();
    QVERIFY(m_form->start());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    auto *verdict = window()->findChild<QLineEdit *>(QStringLiteral("Text1"));
    const QStringList filesBefore = openFiles();
    std::size_t heapAfterWarmUp = 0;

    constexpr int Choices = 10000;
    int choices = 0;
    while (choices < Choices) {
        if (choices == Choices / 5 && !heapAfterWarmUp)
            heapAfterWarmUp = heapInUse();
        const int roll = dice.below(100);
        if (roll < 80) {
            if (const auto choice = pressInList(dice)) {
                ++choices;
                m_prices[choice->first] = Lists[choice->first][choice->second].price;
                checkChoice(choice->first, choice->second, dice);
            }
        } else if (roll < 88) {
            const QString file = QString::fromLatin1(Lists[dice.below(3)][0].file).replace(
                QLatin1Char('1'), QString::number(1 + dice.below(2)));
            const int picture = dice.below(int(m_pictures.size()));
            replace(file, m_pictures[picture], dice);
            m_expectedSize[file] = m_sizes[picture];
        } else if (roll < 94) {
            QTest::mouseClick(window()->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
            const int total = m_prices[0] + m_prices[1] + m_prices[2];
            QVERIFY2(verdict->text() == (total > 800 ? QStringLiteral(u"透支了！") : QStringLiteral(u"未超出预算！")),
                     dice.note());
        } else if (roll < 97) {
            QTest::keyClicks(verdict, QStringLiteral("x"));
        } else {
            QCoreApplication::processEvents(); // paints the chosen pictures
        }
        QVERIFY2(m_errors->errors().empty(), dice.note());
    }
    QCOMPARE(openFiles(), filesBefore);
    const std::size_t heapAtEnd = heapInUse();
    QVERIFY2(heapAtEnd < heapAfterWarmUp + 256 * 1024,
             dice.note() + ": the heap grew from " + QByteArray::number(qulonglong(heapAfterWarmUp)) + " to "
                 + QByteArray::number(qulonglong(heapAtEnd)) + " bytes");
}

// A file deleted or damaged between two choices: the next choice of its style
// ends the program through the report, which names the file, and leaves the
// list's picture and price as they were. The next run starts anew.
void CorvantaRun::damagedFiles()
{
    RandomRun dice;
    constexpr int Runs = 40;
    for (int run = 0; run < Runs; ++run) {
        cleanup();
        init();
        m_form = std::make_unique<corvanta::Form1>();
        QVERIFY(m_form->start());
        std::fill(std::begin(m_prices), std::end(m_prices), 0);
        std::optional<QString> broken;
        Damage damage = Damage::Deleted;
        while (m_errors->errors().empty()) {
            if (!broken && dice.chance(0.05)) {
                const auto &list = Lists[dice.below(3)];
                broken = QString::fromLatin1(list[dice.below(int(list.size()))].file);
                damage = Damage(dice.below(4));
                this->damage(*broken, damage);
            }
            const int prices[3] = {m_form->JacketPrice.value(), m_form->TrousersPrice.value(),
                                   m_form->ShoesPrice.value()};
            const auto choice = pressInList(dice);
            if (!choice)
                continue;
            const QString file = QLatin1String(Lists[choice->first][choice->second].file);
            if (file != broken) {
                QVERIFY2(m_errors->errors().empty(), dice.note());
                checkChoice(choice->first, choice->second, dice);
                continue;
            }
            QVERIFY2(m_errors->errors().size() == 1, dice.note());
            const forms::RuntimeError &error = m_errors->errors().front();
            QVERIFY2(error.code() == (damage == Damage::Deleted ? ErrorCode::FileNotFound : ErrorCode::InvalidPicture),
                     dice.note() + ": " + error.what());
            QVERIFY2(QString::fromStdString(error.message()).endsWith(file), error.what());
            QVERIFY(m_form->hasEnded());
            QVERIFY2(m_form->JacketPrice.value() == prices[0] && m_form->TrousersPrice.value() == prices[1]
                         && m_form->ShoesPrice.value() == prices[2],
                     dice.note());
        }
    }
}

QTEST_MAIN(CorvantaRun)
#include "corvantarun.moc"
