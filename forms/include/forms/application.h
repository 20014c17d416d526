#ifndef FORMS_APPLICATION_H
#define FORMS_APPLICATION_H

#include <functional>
#include <memory>
#include <string>

namespace forms {

class Form;

// Runs a program: creates its window, raises Load, shows the window and
// dispatches events until the user closes it. Returns the exit status:
// 0 when the window was closed, 1 after a run-time error was reported.
int run(int argc, char **argv, const std::string &programName,
        const std::function<std::unique_ptr<Form>()> &createForm);

// What every backend's run() does first: creates the program's window and
// raises its Load. Null when a run-time error ended the program on the way;
// the error has been reported.
std::unique_ptr<Form> openForm(const std::function<std::unique_ptr<Form>()> &createForm);

template <class MainForm>
int run(int argc, char **argv, const std::string &programName)
{
    return run(argc, argv, programName, [] { return std::make_unique<MainForm>(); });
}

} // namespace forms

#endif
