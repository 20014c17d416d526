#ifndef FORMS_RUNTIMEERROR_H
#define FORMS_RUNTIMEERROR_H

#include <stdexcept>
#include <string>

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
class RuntimeError : public std::runtime_error
{
public:
    RuntimeError(ErrorCode code, const std::string &message);

    ErrorCode code() const { return m_code; }
    int number() const { return static_cast<int>(m_code); }
    std::string message() const { return what(); }

    // "<Program>: run-time error <N>: <message>"
    std::string reportLine(const std::string &program) const;

private:
    ErrorCode m_code;
};

} // namespace forms

#endif
