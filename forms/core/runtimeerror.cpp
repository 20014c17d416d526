#include "runtimeerror.h"

namespace forms {

RuntimeError::RuntimeError(ErrorCode code, const std::string &message)
    : std::runtime_error(message), m_code(code)
{
}

std::string RuntimeError::reportLine(const std::string &program) const
{
    return program + ": run-time error " + std::to_string(number()) + ": " + what();
}

} // namespace forms
