// Corvanta's peak memory over a choice of a style whose file is a large
// photograph: the window made in the folder given, its first jacket chosen
// and the picture painted, in a process of its own.
//
// Usage: corvantapeak FOLDER   (FOLDER holds the style file jacket_1.jpg)
// Prints one line: peak_mb=<the peak resident memory>
#include "corvanta/form1.h"
#include "forms/core/formaccess.h"
#include "formwindow.h"
#include "windowpeer.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "corvantapeak: %s\n", what);
    std::exit(1);
}

// The most resident memory the process has had, in MB.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        fail("cannot read the process's status");
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    fail("the process's status tells no peak");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc < 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
        fail("usage: corvantapeak FOLDER");
    corvanta::Form1 form;
    if (!form.start())
        return 1;
    QWidget *window = static_cast<forms::qt::WindowPeer *>(forms::FormAccess::peer(form))->window();
    auto *combo = window->findChild<QComboBox *>(QStringLiteral("Combo1"));
    QApplication::processEvents();
    // What the list does when the user chooses its first item.
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    window->repaint();
    if (form.hasEnded())
        fail("Corvanta reported an error for the style file");
    std::printf("peak_mb=%.1f\n", peakMegabytes());
    return 0;
}
