// The yardstick for start-up time and memory: about the least a Qt window with
// a picture button can be, one button showing an icon from an embedded file
// and one label, with nothing of the forms runtime. The label is Chinese, as
// the programs' texts are, so that a Chinese face is found and loaded here too.
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    auto *button = new QPushButton(QIcon(QStringLiteral(":/pictures/right.ico")), QString(), &window);
    button->setIconSize(QSize(32, 32));
    auto *label = new QLabel(QStringLiteral(u"基准窗口"), &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    layout->addWidget(label);
    window.show();

    return QApplication::exec();
}
