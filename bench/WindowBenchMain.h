#pragma once

// The main of a benchmark that draws windows: a QApplication on the offscreen platform (unless
// QT_QPA_PLATFORM says otherwise) around Google Benchmark's run. `tidyUp` runs before the
// application ends, while its windows may still be closed.

#include <functional>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/ui/QtServices.h"

inline int runWindowBenchmarks(int argc, char* argv[], const std::function<void()>& tidyUp = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    vesk::ui::useQtServices();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (tidyUp)
        tidyUp();
    return 0;
}
