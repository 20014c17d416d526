#include "widefloat.h"
#include "reporttext.h"
#include "runtimeerror.h"

#include <cmath>

namespace forms {

namespace {

// The result as a 64-bit double. On x87 an intermediate may stay in an 80-bit
// register whose wider exponent holds what a double cannot; the store rounds
// it, so that it overflows there as everywhere else.
double stored(double value)
{
    volatile double kept = value;
    return kept;
}

} // namespace

WideFloat WideFloat::result(WideFloat a, WideFloat b, double value, bool dividedByZero)
{
    WideFloat combined(value);
    combined.m_flags = a.m_flags | b.m_flags;
    const bool operandsAreNumbers = !std::isnan(a.m_value) && !std::isnan(b.m_value);
    const bool operandsAreFinite = std::isfinite(a.m_value) && std::isfinite(b.m_value);
    if (std::isnan(value) && operandsAreNumbers)
        combined.m_flags |= Invalid;
    else if (dividedByZero)
        combined.m_flags |= DivisionByZero;
    else if (std::isinf(value) && operandsAreFinite)
        combined.m_flags |= Overflow;
    return combined;
}

WideFloat operator+(WideFloat a, WideFloat b)
{
    return WideFloat::result(a, b, stored(a.m_value + b.m_value), false);
}

WideFloat operator-(WideFloat a, WideFloat b)
{
    return WideFloat::result(a, b, stored(a.m_value - b.m_value), false);
}

WideFloat operator*(WideFloat a, WideFloat b)
{
    return WideFloat::result(a, b, stored(a.m_value * b.m_value), false);
}

WideFloat operator/(WideFloat a, WideFloat b)
{
    // Only a finite, non-zero dividend divides by zero: 0/0 is invalid, and an
    // infinite dividend stays exactly infinite.
    const bool dividedByZero = b.m_value == 0 && std::isfinite(a.m_value) && a.m_value != 0;
    return WideFloat::result(a, b, stored(a.m_value / b.m_value), dividedByZero);
}

double checkFloat(WideFloat wide)
{
    if (wide.m_flags & WideFloat::Invalid)
        throw RuntimeError(ErrorCode::InvalidFloatOperation, ReportText::InvalidFloatOperation);
    if (wide.m_flags & WideFloat::DivisionByZero)
        throw RuntimeError(ErrorCode::DivisionByZero, ReportText::DivisionByZero);
    if (wide.m_flags & WideFloat::Overflow)
        throw RuntimeError(ErrorCode::Overflow, ReportText::Overflow);
    return wide.m_value;
}

float toSingle(double wide)
{
    return static_cast<float>(wide);
}

} // namespace forms
