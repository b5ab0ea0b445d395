#include "items/core/Rounding.h"

#include <cmath>
#include <limits>

#include "platform/runtime/RuntimeError.h"

namespace vesk::items {

namespace {

// 10 to the power `exponent`: the powers up to 10^22, which a double holds exactly, from a table.
double powerOfTen(int exponent)
{
    static constexpr double Exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return exponent >= 0 && exponent <= 22 ? Exact[exponent] : std::pow(10.0, exponent);
}

} // namespace

double RoundToDecimals(double dblValue, qint16 intDecimals)
{
    if (intDecimals == std::numeric_limits<qint16>::max())
        errors::raise(errors::Overflow);
    const double h = 1 / powerOfTen(intDecimals + 1);
    const double p = powerOfTen(intDecimals);
    const double scaled = (dblValue + 5 * h) * p;
    if (!std::isfinite(scaled) || !std::isfinite(p))
        errors::raise(errors::Overflow);
    return std::floor(scaled) / p;
}

} // namespace vesk::items
