// The overlays over the splash screen: a full redraw of the keyboard (a key
// held, the entered text full), of the reporting format chooser (ten rows)
// and of the yes/no dialog, each with the counter "x_fill", its time as a
// multiple of filling the frame buffer once (target: at most 10); and one
// application tick with the keyboard's auto-repeat step while a key is held,
// with the counter "allocs" (heap allocations per tick; the run stops with an
// error when a tick allocates).
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "AllocsCounter.h"
#include "AppRun.h"
#include "kit/Callback.h"
#include "widgets/CustomKeyboard.h"
#include "widgets/CustomKeyboardLayout.h"
#include "widgets/Dialog_Yes_No.h"
#include "widgets/ReportingFormatChooser.h"
#include "texts/TextIds.h"

namespace {

// The thread's own processor time, in seconds: steadier than the wall clock
// on a machine that other programs share.
double cpu_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct NoClient : kit::GenericCallback<> {
    void execute() override {}
    bool isValid() const override { return true; }
};

// The application on the splash screen with `overlay` added on top.
struct Scene : AppRun {
    Scene() { hal.runFrames(2); }
    void add(kit::Drawable& overlay) { heap->app.getCurrentScreen()->getRootContainer().add(overlay); }
};

// Seconds of one fill of the whole frame buffer (the mean of many).
double fill_seconds(kit::FrameBuffer& fb)
{
    constexpr int fills = 200;
    uint16_t colour = 0;
    const double start = cpu_seconds();
    for (int i = 0; i < fills; ++i) {
        fb.fill(fb.bounds(), colour++);
        benchmark::DoNotOptimize(fb.pixels());
    }
    return (cpu_seconds() - start) / fills;
}

void measure_redraw(benchmark::State& st, Scene& scene)
{
    const double fill = fill_seconds(scene.hal.frameBuffer());
    double seconds = 0;
    const long before = alloc_counter::allocations();
    for (auto _ : st) {
        const double start = cpu_seconds();
        scene.full_redraw();
        seconds += cpu_seconds() - start;
    }
    st.counters["x_fill"] = seconds / double(st.iterations()) / fill;
    bench::count_allocations(st, before);
}

void BM_KeyboardFullRedraw(benchmark::State& st)
{
    Scene scene;
    NoClient client;
    CustomKeyboard keyboard;
    scene.add(keyboard);
    keyboard.set_title(TextId::label_entry_title);
    const std::u16string full(124, u'W');
    keyboard.show_for_input(client, full.c_str());
    const kit::Rect key = keyboard::keys[12].rect;
    scene.hal.press(int16_t(key.x + 40), int16_t(key.y + 40));
    measure_redraw(st, scene);
}

void BM_FormatChooserFullRedraw(benchmark::State& st)
{
    Scene scene;
    ReportingFormatChooser chooser;
    scene.add(chooser);
    chooser.show(6);
    measure_redraw(st, scene);
}

void BM_YesNoDialogFullRedraw(benchmark::State& st)
{
    Scene scene;
    Dialog_Yes_No dialog;
    scene.add(dialog);
    dialog.set_message(TextId::bottle_fluid_question);
    dialog.set_wildcard(u"70");
    dialog.show();
    measure_redraw(st, scene);
}

void BM_TickWithKeyHeld(benchmark::State& st)
{
    Scene scene;
    NoClient client;
    CustomKeyboard keyboard;
    scene.add(keyboard);
    keyboard.show_for_input(client, u"");
    const kit::Rect key = keyboard::areas[1].rect;  // backspace: repeats without filling the buffer
    scene.hal.press(int16_t(key.x + 40), int16_t(key.y + 40));
    const long before = alloc_counter::allocations();
    for (auto _ : st) {
        scene.heap->app.handleTickEvent();
        keyboard.repeat_tick();
    }
    const long allocations = alloc_counter::allocations() - before;
    st.counters["allocs"] = benchmark::Counter(double(allocations) / double(st.iterations()));
    if (allocations != 0) st.SkipWithError("a tick with the keyboard allocated memory");
}

}  // namespace

BENCHMARK(BM_KeyboardFullRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormatChooserFullRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YesNoDialogFullRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickWithKeyHeld);
