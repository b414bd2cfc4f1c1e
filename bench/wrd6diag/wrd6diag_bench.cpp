// Costs of the WRD6 results screen and the diagnostics screen, on the whole
// application:
//  - BM_Wrd6FullRedraw / BM_DiagnosticsFullRedraw: the whole display redrawn
//    in the screen's busiest state, as a multiple of one fill of the
//    1024 x 600 frame buffer in processor time ("x_fill", target 10 or less);
//  - BM_Wrd6TickMeasuring / BM_DiagnosticsTickMeasuring: one application tick
//    while a continuous test runs on the screen (the readouts change every
//    tick), no drawing; the run stops with an error when a tick allocates
//    ("allocs" per tick), the result history's room being reserved
//    beforehand, since it is the one record that grows.
#include <benchmark/benchmark.h>

#include "AllocsCounter.h"
#include "AppRun.h"
#include "FillYardstick.h"
#include "model/SimulatedDevice.h"

namespace {

using bench::cpu_ns;
using bench::fill_ns;

// The settings of a WRD6 instrument with a printer, showing water content.
DeviceSettings wrd6_settings()
{
    DeviceSettings s{};
    s.hw_options |= hw_wrd6;
    s.ui_flags |= ui_show_water_content;
    s.hw_options |= hw_printer;
    return s;
}

// The application on a headless display, on the WRD6 or the diagnostics screen.
struct ScreenRun : AppRun {
    explicit ScreenRun(bool wrd6) : AppRun(wrd6_settings())
    {
        if (wrd6) app().goto_wrd6_screen();
        else app().goto_diagnostics_screen();
        hal.runFrames(3);
    }
};

void full_redraw(benchmark::State& st, bool wrd6)
{
    ScreenRun run(wrd6);
    // Busy: a continuous test runs, the pictogram is faded, the progress bar shows.
    settings.test_type = test_online_continuous;
    device_command = command_start_test;
    state.pump_status_text = "SAMPLING";
    run.hal.runFrames(20);
    const double t0 = cpu_ns();
    for (auto _ : st) run.full_frame();
    st.counters["x_fill"] = (cpu_ns() - t0) / double(st.iterations()) / fill_ns();
}

void tick_measuring(benchmark::State& st, bool wrd6)
{
    ScreenRun run(wrd6);
    result_history.reserve(1 << 16);  // room for the results of the ticks run
    settings.test_type = test_online_continuous;
    device_command = command_stop_test;
    run.hal.runFrames(1);
    device_command = command_start_test;
    run.hal.runFrames(400);  // two results rendered before counting
    const long before = alloc_counter::allocations();
    int32_t i = 0;
    for (auto _ : st) {
        // Readouts that change every tick.
        state.signal_value = ++i;
        state.pump_current_a = float(i) * 0.001f;
        state.rh_sensor.rh_x100 = i;
        run.heap->app.handleTickEvent();
    }
    const long allocations = alloc_counter::allocations() - before;
    st.counters["allocs"] = double(allocations) / double(st.iterations());
    if (allocations != 0) st.SkipWithError("a tick on the screen allocated memory");
}

void BM_Wrd6FullRedraw(benchmark::State& st) { full_redraw(st, true); }
void BM_DiagnosticsFullRedraw(benchmark::State& st) { full_redraw(st, false); }
void BM_Wrd6TickMeasuring(benchmark::State& st) { tick_measuring(st, true); }
void BM_DiagnosticsTickMeasuring(benchmark::State& st) { tick_measuring(st, false); }

BENCHMARK(BM_Wrd6FullRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiagnosticsFullRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Wrd6TickMeasuring)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiagnosticsTickMeasuring)->Unit(benchmark::kMicrosecond);

}  // namespace
