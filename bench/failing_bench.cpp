// A benchmark that cannot do its work: it skips with an error, as a benchmark does whose window did
// not open or whose list was not printed. Its test (bench_failing_bench) expects the run to fail, which
// shows that such a benchmark fails `ctest -L bench` rather than passing with status 0.

#include <benchmark/benchmark.h>

namespace {

void CannotDoItsWork(benchmark::State& state)
{
    for (auto _ : state)
        state.SkipWithError("the work could not be done");
}
BENCHMARK(CannotDoItsWork)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
