#pragma once

// The size a benchmark works at: as written, or a tiny one when VESK_BENCH_TINY is set, for the test run
// that checks that every benchmark still runs to its end (ctest -L bench).

#include <QtGlobal>

namespace bench {

inline bool tiny()
{
    return qEnvironmentVariableIsSet("VESK_BENCH_TINY");
}

template <class Number> Number sized(Number full, Number tinySize)
{
    return tiny() ? tinySize : full;
}

} // namespace bench
