#ifndef FORMS_RUNTIMEERROR_H
#define FORMS_RUNTIMEERROR_H

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// The numbers a run-time error report shows; stable so that users can quote them.
enum class ErrorCode {
    InvalidFloatOperation = 5,
    Overflow = 6,
    OutOfMemory = 7,
    DivisionByZero = 11,
    FileNotFound = 53,
    FileAccess = 75,
    InvalidPropertyValue = 380,
    InvalidPicture = 481,
};

// The runtime's one error type: whatever fails in a handler or in the runtime
// on its behalf ends up as one of these and ends the program through the report.
// Its message is a fixed English text with its arguments filled in; the report
// box shows the text in the user's language, while message() and the report
// line stay English for logs and scripts.
class RuntimeError : public std::runtime_error
{
public:
    RuntimeError(ErrorCode code, std::string text, std::vector<std::string> arguments = {});

    ErrorCode code() const { return m_code; }
    int number() const { return static_cast<int>(m_code); }
    std::string message() const { return what(); }
    const std::string &text() const { return m_text; }
    const std::vector<std::string> &arguments() const { return m_arguments; }

    // "<Program>: run-time error <N>: <message>"
    std::string reportLine(const std::string &program) const;

private:
    ErrorCode m_code;
    std::string m_text;
    std::vector<std::string> m_arguments;
};

// The text with %1 to %9 replaced by the arguments in one pass, so that an
// argument that itself holds "%1" stays as it is. A text given no arguments
// is taken as it stands.
std::string fillIn(std::string_view text, const std::vector<std::string> &arguments);

} // namespace forms

#endif
