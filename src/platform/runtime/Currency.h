#pragma once

#include <compare>

#include <QtGlobal>

namespace vesk {

// An exact money amount: a 64-bit count of ten-thousandths (four decimals, never binary rounding).
class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 raw)
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    // Rounds half to even at the fourth decimal; raises Overflow beyond the type's range.
    static Currency fromDouble(double value);
    // Whether fromDouble takes `value`: a finite amount within the type's range.
    static bool holds(double value);

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }

    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator-() const;
    // The exact product, rounded half to even at the fourth decimal.
    Currency operator*(Currency other) const;

    constexpr auto operator<=>(const Currency&) const = default;

private:
    qint64 m_raw = 0;
};

} // namespace vesk
