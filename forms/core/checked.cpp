#include "checked.h"
#include "reporttext.h"
#include "runtimeerror.h"

#include <cmath>

namespace forms {

void throwOverflow()
{
    throw RuntimeError(ErrorCode::Overflow, ReportText::Overflow);
}

Int16 toInt16(double value)
{
    // nearbyint rounds ties to even under the default rounding mode and raises no flag.
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        throwOverflow();
    return Int16(static_cast<int>(rounded));
}

Int16 toInt16(Int32 value)
{
    return Int16(value.value());
}

} // namespace forms
