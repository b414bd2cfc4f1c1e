// Drawing costs of the result widgets in their busiest states, on the tiled
// background of the result screens: the graph in curve mode (ISO 4406, every
// shape in use) and in bar mode (GOST 17216, seven bars, one above the
// scale), the count table with eight rows of seven-digit counts, and the 11
// rows of the history list. Each redraw invalidates the widget's whole area
// and runs one frame. The counter "x_fill" is its time as a multiple of one
// fill of the 1024 x 600 frame buffer in processor time (target: 10 or
// less); "allocs" counts
// heap allocations per iteration. BM_GraphShowCodes alternates the two graph
// forms: a call rebuilds the whole tree from preallocated members and stops
// the run with an error if it allocates.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocsCounter.h"
#include "FillYardstick.h"
#include "app/StartUp.h"
#include "kit/Application.h"
#include "kit/Screen.h"
#include "kit/hal/HALHeadless.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/TiledImage.h"
#include "model/DeviceRecords.h"
#include "model/Model.h"
#include "model/SimulatedDevice.h"
#include "widgets/Graph.h"
#include "widgets/detailed_counts.h"
#include "widgets/history_element.h"
#include "bitmaps/BitmapIds.h"

namespace {

using bench::cpu_ns;
using bench::fill_ns;

class App : public kit::Application {
public:
    using kit::Application::setCurrentScreen;
};

constexpr std::array<kit::Color, 8> alarm_colours = {
    kit::Color{255, 115, 115}, kit::Color{255, 255, 115}, kit::Color{115, 255, 115}, kit::Color{255, 255, 255},
    kit::Color{255, 115, 115}, kit::Color{128, 128, 128}, kit::Color{115, 255, 115}, kit::Color{255, 255, 115}};

ContaminationCodes curve_codes()
{
    ContaminationCodes c;
    c.c = {24, 22, 19, 16, 15, 12, 10, 7};
    return c;
}

ContaminationCodes gost_codes()
{
    ContaminationCodes c;
    c.c = {17, 16, 0x8000, 17, 15, 14, 13, 12};
    return c;
}

// The result screens' background with the widgets on it.
struct Scene {
    kit::HALHeadless hal{1024, 600};
    App app;
    kit::Screen screen;
    kit::Box background;
    kit::TiledImage tile;
    kit::Container detailArea;
    Graph graph;
    detailed_counts counts;
    std::unique_ptr<Model> model;
    history_element rows[11];

    Scene()
    {
        register_resources();
        state = DeviceState{};
        settings = DeviceSettings{};
        model = std::make_unique<Model>();  // 64 seeded results
        const int32_t n = int32_t(result_history.size());
        for (int32_t i = 0; i < n; ++i) model->history_indices()[std::size_t(i)] = n - 1 - i;
        model->set_history_index_count(n);

        screen.getRootContainer().setPosition(0, 0, 1024, 600);
        background.setPosition(0, 0, 1024, 600);
        screen.add(background);
        tile.setBitmap(BitmapId::background_tile);
        tile.setPosition(0, 0, 1024, 600);
        screen.add(tile);
        detailArea.setPosition(0, 159, 572, 376);
        detailArea.add(counts);
        counts.setXY(0, 41);
        detailArea.add(graph);
        screen.add(detailArea);
        for (int r = 0; r < 11; ++r) {
            rows[r].setXY(598, int16_t(79 + 44 * r));
            screen.add(rows[r]);
            rows[r].initialize();
            rows[r].update(int16_t(r));
        }
        hal.setApplication(app);
        app.setCurrentScreen(&screen);
        hal.runFrames(1);
    }
    ~Scene() { app.setCurrentScreen(nullptr); }
};

void redraw(benchmark::State& st, Scene& s, const kit::Rect& area)
{
    s.app.invalidateArea(area);
    s.hal.runFrame();
    const long before = alloc_counter::allocations();
    const double t0 = cpu_ns();
    for (auto _ : st) {
        s.app.invalidateArea(area);
        s.hal.runFrame();
    }
    const double ns = (cpu_ns() - t0) / double(st.iterations());
    st.counters["x_fill"] = ns / fill_ns();
    st.counters["allocs"] = double(alloc_counter::allocations() - before) / double(st.iterations());
}

void BM_GraphCurveRedraw(benchmark::State& st)
{
    Scene s;
    s.counts.setVisible(false);
    s.graph.showCodes(curve_codes(), 0, true, alarm_colours);
    redraw(st, s, s.detailArea.getAbsoluteRect());
}

void BM_GraphBarsRedraw(benchmark::State& st)
{
    Scene s;
    s.counts.setVisible(false);
    s.graph.showCodes(gost_codes(), 9, false, alarm_colours);
    redraw(st, s, s.detailArea.getAbsoluteRect());
}

void BM_CountTableRedraw(benchmark::State& st)
{
    Scene s;
    s.graph.setVisible(false);
    s.counts.counts = {8888888, 8888888, 8888888, 8888888, 8888888, 8888888, 8888888, 8888888};
    s.counts.setFormat(0);
    s.counts.setColours(alarm_colours);
    s.counts.updateCounts();
    redraw(st, s, s.counts.getAbsoluteRect());
}

void BM_HistoryRowsRedraw(benchmark::State& st)
{
    Scene s;
    redraw(st, s, kit::Rect(598, 79, 320, 44 * 11));
}

void BM_GraphShowCodes(benchmark::State& st)
{
    Scene s;
    s.graph.showCodes(curve_codes(), 0, true, alarm_colours);
    const long before = alloc_counter::allocations();
    bool curve = false;
    for (auto _ : st) {
        if (curve) {
            s.graph.showCodes(curve_codes(), 0, true, alarm_colours);
        } else {
            s.graph.showCodes(gost_codes(), 9, false, alarm_colours);
        }
        curve = !curve;
    }
    const long allocations = alloc_counter::allocations() - before;
    st.counters["allocs"] = double(allocations) / double(st.iterations());
    if (allocations != 0) st.SkipWithError("showCodes allocated memory");
}

}  // namespace

BENCHMARK(bench::fill_frame_buffer)->Name("BM_FrameBufferFill")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphCurveRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphBarsRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountTableRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HistoryRowsRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphShowCodes)->Unit(benchmark::kMicrosecond);
