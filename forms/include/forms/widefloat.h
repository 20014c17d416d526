#ifndef FORMS_WIDEFLOAT_H
#define FORMS_WIDEFLOAT_H

namespace forms {

// A 64-bit float result of arithmetic on 32-bit values, which carries what the
// IEEE operations on the way flagged: an invalid operation, a division by zero,
// an overflow. The flags travel with the value instead of living in the
// processor, which WebAssembly has none of, so that every platform raises the
// same errors. Underflow and inexact results flag nothing.
class WideFloat
{
public:
    constexpr explicit WideFloat(double value)
        : m_value(value)
    {
    }

    friend WideFloat operator+(WideFloat a, WideFloat b);
    friend WideFloat operator-(WideFloat a, WideFloat b);
    friend WideFloat operator*(WideFloat a, WideFloat b);
    friend WideFloat operator/(WideFloat a, WideFloat b);

    friend WideFloat operator+(WideFloat a, double b) { return a + WideFloat(b); }
    friend WideFloat operator-(WideFloat a, double b) { return a - WideFloat(b); }
    friend WideFloat operator*(WideFloat a, double b) { return a * WideFloat(b); }
    friend WideFloat operator/(WideFloat a, double b) { return a / WideFloat(b); }
    friend WideFloat operator+(double a, WideFloat b) { return WideFloat(a) + b; }
    friend WideFloat operator-(double a, WideFloat b) { return WideFloat(a) - b; }
    friend WideFloat operator*(double a, WideFloat b) { return WideFloat(a) * b; }
    friend WideFloat operator/(double a, WideFloat b) { return WideFloat(a) / b; }

    friend double checkFloat(WideFloat wide);

private:
    enum Flag : unsigned char { Invalid = 1, DivisionByZero = 2, Overflow = 4 };

    static WideFloat result(WideFloat a, WideFloat b, double value, bool dividedByZero);

    double m_value;
    unsigned char m_flags = 0;
};

// The floating-point check: raises the run-time error if the arithmetic behind
// the value flagged an invalid operation, else a division by zero, else an
// overflow, whichever step flagged it; otherwise gives the unrounded result,
// so that the check happens before it is narrowed.
double checkFloat(WideFloat wide);

// A 32-bit value as a wide operand, so that the arithmetic on it is carried out
// in 64 bits and checked before it is rounded back.
constexpr WideFloat wide(float value)
{
    return WideFloat(value);
}

// Rounds a checked wide result to the nearest 32-bit float, ties to even.
float toSingle(double wide);

} // namespace forms

#endif
