/*
 * Amounts are added, subtracted and negated on the raw 64-bit count, with a check before each
 * result is built, so an overflow raises an error and does not wrap. Doubles enter through
 * fromDouble, which relies on holds to test the range first.
 */
#include "platform/runtime/Currency.h"

#include <cmath>
#include <limits>

#include <QtNumeric>

#include "platform/runtime/RuntimeError.h"

namespace vesk {

bool Currency::holds(double value)
{
    const double scaled = std::nearbyint(value * double(Scale));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    return std::isfinite(scaled) && scaled < limit && scaled >= -limit;
}

Currency Currency::fromDouble(double value)
{
    if (!holds(value))
        errors::raise(errors::Overflow);
    // The cast is defined only because holds tested this same rounded product.
    return fromRaw(static_cast<qint64>(std::nearbyint(value * double(Scale))));
}

Currency Currency::operator+(Currency other) const
{
    qint64 sum;
    if (qAddOverflow(m_raw, other.m_raw, &sum))
        errors::raise(errors::Overflow);
    return fromRaw(sum);
}

Currency Currency::operator-(Currency other) const
{
    qint64 difference;
    if (qSubOverflow(m_raw, other.m_raw, &difference))
        errors::raise(errors::Overflow);
    return fromRaw(difference);
}

Currency Currency::operator-() const
{
    // The lowest count has no positive counterpart in 64 bits.
    if (m_raw == std::numeric_limits<qint64>::min())
        errors::raise(errors::Overflow);
    return fromRaw(-m_raw);
}

Currency Currency::operator*(Currency other) const
{
#ifdef __SIZEOF_INT128__
    const __int128 product = __int128(m_raw) * other.m_raw;
    __int128 quotient = product / Scale;
    const __int128 remainder = product % Scale;
    // The product carries the scale twice, so one division removes it. A tie goes to the even
    // quotient: 5 * 5000 = 25000 gives 2, 7 * 5000 = 35000 gives 4.
    const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice > Scale || (twice == Scale && quotient % 2 != 0))
        quotient += product < 0 ? -1 : 1;
    if (quotient > std::numeric_limits<qint64>::max() || quotient < std::numeric_limits<qint64>::min())
        errors::raise(errors::Overflow);
    return fromRaw(qint64(quotient));
#else
    return fromDouble(toDouble() * other.toDouble());
#endif
}

} // namespace vesk
