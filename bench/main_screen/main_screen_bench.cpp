// Costs of the main results screen, on the whole application:
//  - BM_MainScreenFullRedraw: the whole display redrawn in the screen's
//    busiest state (history panel open on a picked result, the curve shown,
//    every reading and the 11 history rows visible), as a multiple of one fill
//    of the 1024 x 600 frame buffer in processor time ("x_fill", target 10 or less);
//  - BM_MainScreenTickMeasuring: one application tick while a continuous test
//    runs on the main screen (a new result every 200 ticks renders the codes,
//    the curve and the history list), no drawing; the run stops with an
//    error when a tick allocates ("allocs" per tick), the result history's
//    room being reserved beforehand, since it is the one record that grows;
//  - BM_HistoryListFling: one frame (tick and redraw of what moved) while the
//    history list is flung up and down, as "x_fill".
#include <benchmark/benchmark.h>

#include "AllocsCounter.h"
#include "AppRun.h"
#include "FillYardstick.h"
#include "model/SimulatedDevice.h"

namespace {

using bench::cpu_ns;
using bench::fill_ns;

// The application on a headless display, on the main screen.
struct MainScreenRun : AppRun {
    MainScreenRun()
    {
        app().goto_main_screen();
        hal.runFrames(3);
    }
    MainView& view() { return AppRun::view<MainView>(); }
    MainPresenter& presenter() { return *static_cast<MainPresenter*>(app().getCurrentPresenter()); }
};

void BM_MainScreenFullRedraw(benchmark::State& st)
{
    MainScreenRun run;
    settings.detail_mode = 2;
    settings.ui_flags |= ui_show_water_content;
    run.hal.runFrames(1);
    run.presenter().showHistoryItem(1);
    run.hal.runFrames(1);
    if (!run.view().historyPanel.isVisible() || !run.view().graph.isVisible()) {
        st.SkipWithError("the busiest state was not reached");
        return;
    }
    const double t0 = cpu_ns();
    for (auto _ : st) run.full_frame();
    st.counters["x_fill"] = (cpu_ns() - t0) / double(st.iterations()) / fill_ns();
}

void BM_MainScreenTickMeasuring(benchmark::State& st)
{
    MainScreenRun run;
    result_history.reserve(1 << 16);  // room for the results of the ticks run
    settings.test_type = test_online_continuous;
    device_command = command_stop_test;
    run.hal.runFrames(1);
    device_command = command_start_test;
    run.hal.runFrames(400);  // two results rendered before counting
    const long before = alloc_counter::allocations();
    for (auto _ : st) {
        run.heap->app.handleTickEvent();
    }
    const long allocations = alloc_counter::allocations() - before;
    st.counters["allocs"] = double(allocations) / double(st.iterations());
    st.counters["results"] = double(result_history.size());
    if (allocations != 0) st.SkipWithError("a tick on the main screen allocated memory");
}

void BM_HistoryListFling(benchmark::State& st)
{
    MainScreenRun run;
    kit::ScrollList& list = run.view().historyList;
    bool down = true;
    const double t0 = cpu_ns();
    for (auto _ : st) {
        if (!list.isAnimating()) {
            list.handleGestureEvent(
                kit::GestureEvent(kit::GestureEvent::SWIPE_VERTICAL, int16_t(down ? -60 : 60), 100, 200));
            down = !down;
        }
        run.hal.runFrame();
    }
    st.counters["x_fill"] = (cpu_ns() - t0) / double(st.iterations()) / fill_ns();
}

BENCHMARK(BM_MainScreenFullRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainScreenTickMeasuring)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HistoryListFling)->Unit(benchmark::kMicrosecond);

}  // namespace
