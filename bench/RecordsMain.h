#pragma once

// The main function of a benchmark that works at a number of records.

#include <cstdlib>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "BenchSize.h"

namespace bench {

// Runs the program's benchmarks with `records` set from "--records N" where given, else to `full`, or
// to `tinySize` for the test run; the other arguments go to the benchmark library.
inline int runWithRecords(int argc, char** argv, qint64& records, qint64 full, qint64 tinySize)
{
    QCoreApplication application(argc, argv);
    records = sized(full, tinySize);
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--records") == 0 && i + 1 < argc)
            records = std::atoll(argv[++i]);
        else
            rest.push_back(argv[i]);
    }
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
