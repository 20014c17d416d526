#ifndef PICTURECHECK_H
#define PICTURECHECK_H

#include <QSize>
#include <QString>

#include "forms/runtimeerror.h"

#include <optional>
#include <string>

// What became of a picture file: its natural size, or the run-time error that
// loading it raised.
struct PictureOutcome
{
    std::optional<forms::ErrorCode> error;
    std::string message;
    QSize size;
};

// Does with a file what a program does with a picture a user may have put
// under a style's name: loads it, then paints it into a box of the size of
// Corvanta's and at its own size. Anything but a picture or the run-time
// error, such as a crash, a hang or a blown-up memory, is a fault.
PictureOutcome loadAndShow(const QString &path);

#endif
