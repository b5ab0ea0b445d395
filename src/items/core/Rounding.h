#pragma once

#include <QtGlobal>

// The one rounding of the program's quantities, factors and costs, for the item procedures and every
// library above them.
namespace vesk::items {

// Rounds to `intDecimals` decimals with a half going up, towards plus infinity, negative values
// included: 2.5 gives 3, -2.5 gives -2, 0.125 at 2 decimals 0.13. Every converted quantity, factor and
// cost of the program goes through here, so the arithmetic is kept exactly as it always was:
// Int((x + 5 / 10^(n + 1)) * 10^n) / 10^n. Overflow when the scaled value leaves the Double range
// or when n + 1 leaves 16 bits.
double RoundToDecimals(double dblValue, qint16 intDecimals);

} // namespace vesk::items
