// The splash, standby and help screens (the help screen with the side menu)
// in their busiest states: a full redraw as a multiple of one fill of the
// frame buffer (counter "x_fill"), and one whole application tick while the
// screen is shown (counter "allocs": heap allocations per tick; the run
// stops with an error when a tick allocates).
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocsCounter.h"
#include "AppRun.h"
#include "kit/FrameBuffer.h"
#include "kit/InvalidatedRegion.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Shown { splash_notice, splash_expired, standby_full, help_with_menu };

// The application with `shown` on the display, in its busiest state.
struct Running : AppRun {
    explicit Running(Shown shown)
    {
        hal.runFrames(2);
        // Charging at full charge, the USB link up, diagnostics mode: every
        // part of the side menu shows.
        state.battery_percent = 100;
        state.battery_charging = 1;
        state.usb_state = 4;
        settings.display_flags |= display_diagnostics;
        switch (shown) {
        case Shown::splash_notice:
            settings.calibration_due = state.clock + 39 * 86400 + 3600;  // 39 days: red, with the booking notice
            heap->app.goto_splash_screen();
            hal.runFrames(2);
            break;
        case Shown::splash_expired:
            settings.calibration_due = state.clock - 86400;  // out of calibration, with the expired notice
            heap->app.goto_splash_screen();
            hal.runFrames(2);
            break;
        case Shown::standby_full:
            heap->app.goto_standby_screen();
            hal.runFrames(2);
            break;
        case Shown::help_with_menu:
            heap->app.goto_help_screen();
            hal.runFrames(12);
            break;
        }
    }
};

// Nanoseconds of one fill of a 1024 x 600 frame buffer.
double fill_ns()
{
    static const double ns = [] {
        kit::FrameBuffer fb(1024, 600);
        constexpr int rounds = 200;
        uint16_t c = 0;
        const auto start = Clock::now();
        for (int i = 0; i < rounds; ++i) {
            fb.fill(fb.bounds(), c++);
            benchmark::DoNotOptimize(fb.pixels());
        }
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / rounds;
    }();
    return ns;
}

void full_redraw(benchmark::State& st, Shown shown)
{
    Running run(shown);
    kit::FrameBuffer fb(1024, 600);
    kit::InvalidatedRegion drawn;
    const double fill = fill_ns();
    const long before = alloc_counter::allocations();
    const auto start = Clock::now();
    for (auto _ : st) {
        run.heap->app.invalidate();
        run.heap->app.render(fb, drawn);
        benchmark::DoNotOptimize(fb.pixels());
    }
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    st.counters["x_fill"] = ns / double(st.iterations()) / fill;
    st.counters["allocs"] = double(alloc_counter::allocations() - before) / double(st.iterations());
}

void application_tick(benchmark::State& st, Shown shown)
{
    Running run(shown);
    const long before = alloc_counter::allocations();
    for (auto _ : st) run.heap->app.handleTickEvent();
    const long allocations = alloc_counter::allocations() - before;
    st.counters["allocs"] = double(allocations) / double(st.iterations());
    if (allocations != 0) st.SkipWithError("the application tick allocated memory");
}

void BM_FullRedrawSplashNotice(benchmark::State& st) { full_redraw(st, Shown::splash_notice); }
void BM_FullRedrawSplashExpired(benchmark::State& st) { full_redraw(st, Shown::splash_expired); }
void BM_FullRedrawStandby(benchmark::State& st) { full_redraw(st, Shown::standby_full); }
void BM_FullRedrawHelpWithSideMenu(benchmark::State& st) { full_redraw(st, Shown::help_with_menu); }
void BM_TickSplash(benchmark::State& st) { application_tick(st, Shown::splash_notice); }
void BM_TickStandby(benchmark::State& st) { application_tick(st, Shown::standby_full); }
void BM_TickHelpWithSideMenu(benchmark::State& st) { application_tick(st, Shown::help_with_menu); }

}  // namespace

BENCHMARK(BM_FullRedrawSplashNotice)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRedrawSplashExpired)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRedrawStandby)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRedrawHelpWithSideMenu)->Unit(benchmark::kMicrosecond);
// The splash screen's tick spans its once-a-second calibration update.
BENCHMARK(BM_TickSplash)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickStandby)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickHelpWithSideMenu)->Unit(benchmark::kMicrosecond);
