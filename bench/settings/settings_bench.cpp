// Frame and tick costs of the settings screen on the headless display:
//  - one frame-buffer fill of 1024x600 (the yardstick),
//  - a full redraw of the settings screen in its busiest state (an online
//    continuous test with every row of its group, the RH row, a printer, the
//    Wi-Fi indicator), and one with the date and time setter open over it,
//  - one application tick while the screen is shown (its status poll and
//    the Wi-Fi panel check run every tick).
// The counter "allocs" is the number of heap allocations per iteration. The
// status poll queues the simulated module's replies, a queue that may grow;
// the tick run drops the queued replies outside the timing (the queue's own
// growth is not the screen's), and stops with an error when a tick allocates.
#include <benchmark/benchmark.h>

#include "AllocsCounter.h"
#include "AppRun.h"
#include "FillYardstick.h"
#include "wifi/ReplyQueue.h"
#include "screens/settings/SettingsView.h"

namespace {

struct App : AppRun {
    App()
    {
        hal.runFrames(2);
        settings.test_type = test_online_continuous;
        settings.hw_options = hw_rh_sensor | hw_printer | hw_wifi;
        settings.repeat_count = 5;
        settings.wait_time_s = 600;
        heap->app.goto_settings_screen();
        hal.runFrames(2);
    }
    SettingsView& view() { return AppRun::view<SettingsView>(); }
};

using bench::count_allocations;

void BM_FillFrameBuffer(benchmark::State& st) { bench::fill_frame_buffer(st); }
BENCHMARK(BM_FillFrameBuffer)->Unit(benchmark::kMicrosecond);

void full_redraw(benchmark::State& st, bool setter)
{
    App a;
    if (setter) {
        a.view().date_time_setter().show();
        a.hal.runFrames(1);
    }
    const long before = alloc_counter::allocations();
    for (auto _ : st) {
        a.heap->app.invalidate();
        a.hal.runFrame();
    }
    count_allocations(st, before);
}

void BM_SettingsFullRedraw(benchmark::State& st) { full_redraw(st, false); }
void BM_SettingsWithSetterFullRedraw(benchmark::State& st) { full_redraw(st, true); }
BENCHMARK(BM_SettingsFullRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsWithSetterFullRedraw)->Unit(benchmark::kMicrosecond);

void BM_SettingsScreenTick(benchmark::State& st)
{
    App a;
    long allocations = 0;
    for (auto _ : st) {
        const long before = alloc_counter::allocations();
        a.heap->app.handleTickEvent();
        allocations += alloc_counter::allocations() - before;
        st.PauseTiming();
        if (pending_replies().size() > 0) pending_replies().clear();
        st.ResumeTiming();
    }
    st.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) st.SkipWithError("the application tick allocated memory");
}
BENCHMARK(BM_SettingsScreenTick);

}  // namespace
