#ifndef FORMS_CHECKED_H
#define FORMS_CHECKED_H

#include <compare>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace forms {

[[noreturn]] void throwOverflow();

// A signed integer whose arithmetic raises the overflow error instead of wrapping.
template <class T>
    requires std::is_integral_v<T> && std::is_signed_v<T>
class Checked
{
public:
    constexpr Checked() = default;

    template <class U>
        requires std::is_integral_v<U>
    constexpr Checked(U value)
        : m_value(static_cast<T>(value))
    {
        if (!std::in_range<T>(value))
            throwOverflow();
    }

    // Widening from a narrower checked integer is always exact.
    template <class U>
        requires(sizeof(U) < sizeof(T))
    constexpr Checked(Checked<U> other)
        : m_value(other.value())
    {
    }

    constexpr T value() const { return m_value; }
    constexpr explicit operator T() const { return m_value; }

    friend Checked operator+(Checked a, Checked b)
    {
        T sum;
        if (__builtin_add_overflow(a.m_value, b.m_value, &sum))
            throwOverflow();
        return fromRaw(sum);
    }

    friend Checked operator-(Checked a, Checked b)
    {
        T difference;
        if (__builtin_sub_overflow(a.m_value, b.m_value, &difference))
            throwOverflow();
        return fromRaw(difference);
    }

    Checked &operator+=(Checked other) { return *this = *this + other; }
    Checked &operator-=(Checked other) { return *this = *this - other; }

    // One checked increment, carried out for real: the barrier keeps the
    // compiler from folding a counting loop into a single assignment.
    Checked &operator++()
    {
        T next;
        if (__builtin_add_overflow(m_value, T(1), &next))
            throwOverflow();
        asm volatile("" : "+r"(next));
        m_value = next;
        return *this;
    }

    Checked &operator--()
    {
        T next;
        if (__builtin_sub_overflow(m_value, T(1), &next))
            throwOverflow();
        asm volatile("" : "+r"(next));
        m_value = next;
        return *this;
    }

    friend constexpr bool operator==(Checked a, Checked b) { return a.m_value == b.m_value; }
    friend constexpr auto operator<=>(Checked a, Checked b) { return a.m_value <=> b.m_value; }

private:
    static constexpr Checked fromRaw(T value)
    {
        Checked result;
        result.m_value = value;
        return result;
    }

    T m_value = 0;
};

using Int16 = Checked<std::int16_t>;
using Int32 = Checked<std::int32_t>;

// Conversion to 16 bits: to the nearest whole number, ties to even.
Int16 toInt16(double value);
Int16 toInt16(Int32 value);

} // namespace forms

#endif
