// One whole application tick: the simulated device and its manual flush, the
// reply delivery check, the counter and the clock, the per-tick listener
// calls, the Model's change detection and its three record copies, and the
// screen's own tick (no drawing). Two cases: the instrument idle on the
// splash screen, and a continuous test running (a new result every 200
// ticks, the history's room reserved beforehand, since the history is
// the one record that may grow). The counter "allocs" is
// the number of heap allocations per tick; the run stops with an error when
// a tick allocates.
#include <benchmark/benchmark.h>

#include "AllocsCounter.h"
#include "AppRun.h"
#include "model/SimulatedDevice.h"

namespace {

void run_ticks(benchmark::State& st, bool measuring)
{
    AppRun run;
    run.hal.runFrames(2);  // the splash screen and the first tick's starting values
    if (measuring) {
        result_history.reserve(1 << 15);  // room for the results of the ticks run
        settings.test_type = test_online_continuous;
        device_command = command_start_test;
    }
    const long before = alloc_counter::allocations();
    for (auto _ : st) {
        run.app().handleTickEvent();
    }
    const long allocations = alloc_counter::allocations() - before;
    st.counters["allocs"] = benchmark::Counter(double(allocations) / double(st.iterations()));
    st.counters["results"] = double(result_history.size());
    if (allocations != 0) st.SkipWithError("the application tick allocated memory");
}

void BM_ApplicationTickIdle(benchmark::State& st) { run_ticks(st, false); }
void BM_ApplicationTickMeasuring(benchmark::State& st) { run_ticks(st, true); }

}  // namespace

BENCHMARK(BM_ApplicationTickIdle);
// A fixed number of ticks, so that the reserved history is never outgrown
// (one result per 200 ticks).
BENCHMARK(BM_ApplicationTickMeasuring)->Iterations(4000000);
