#include "checked.h"
#include "reporttext.h"
#include "runtimeerror.h"

#include <cfenv>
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

double checkFloat(double wide)
{
    // Reading the result through a volatile keeps the arithmetic before the flag test.
    volatile double result = wide;
    const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    std::feclearexcept(FE_ALL_EXCEPT);
    if (flags & FE_INVALID)
        throw RuntimeError(ErrorCode::InvalidFloatOperation, ReportText::InvalidFloatOperation);
    if (flags & FE_DIVBYZERO)
        throw RuntimeError(ErrorCode::DivisionByZero, ReportText::DivisionByZero);
    if (flags & FE_OVERFLOW)
        throw RuntimeError(ErrorCode::Overflow, ReportText::Overflow);
    return result;
}

float toSingle(double wide)
{
    return static_cast<float>(wide);
}

void clearFloatFlags()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}

} // namespace forms
