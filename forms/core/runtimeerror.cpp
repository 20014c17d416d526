/*
 * Builds the message once, when the error is constructed, so that what() and the report line give
 * the same finished text.
 */
#include "runtimeerror.h"

namespace forms {

// The base class is initialised first, so fillIn reads text and arguments before they are moved
// into the members.
RuntimeError::RuntimeError(ErrorCode code, std::string text, std::vector<std::string> arguments)
    : std::runtime_error(fillIn(text, arguments)),
      m_code(code),
      m_text(std::move(text)),
      m_arguments(std::move(arguments))
{
}

std::string RuntimeError::reportLine(const std::string &program) const
{
    return program + ": run-time error " + std::to_string(number()) + ": " + what();
}

std::string fillIn(std::string_view text, const std::vector<std::string> &arguments)
{
    if (arguments.empty())
        return std::string(text);
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Just one digit counts: "%10" is argument 1 followed by "0". A number beyond the
        // arguments stays as written, and inserted text is not searched again.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t index = std::size_t(text[i + 1] - '1');
            if (index < arguments.size()) {
                result += arguments[index];
                ++i;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

} // namespace forms
