// Drawing costs of the canvas shapes and the scroll list:
//   - one 500-pixel, 1.5-pixel grid line and one ring (radius 24, width 12);
//   - the heaviest graph: 26 grid lines, 7 curve segments, 8 marker rings and
//     8 bars of 50 pixels over a 640 x 376 area, redrawn whole;
//   - one frame of a fling of an 11-row list (tick + redraw of the list).
// The counter "allocs" counts heap allocations per frame (there are none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "kit/Application.h"
#include "kit/Screen.h"
#include "kit/canvas/Circle.h"
#include "kit/canvas/Line.h"
#include "kit/hal/HALHeadless.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ScrollList.h"

namespace {

using kit::toQ5;

struct App : kit::Application {
    void show(kit::Screen* s) { setCurrentScreen(s); }
};

struct Display {
    kit::HALHeadless hal{1024, 600};
    App app;
    Display() { hal.setApplication(app); }
    ~Display() { app.show(nullptr); }
};

// The graph case: everything a result graph can hold at once, in one 640 x 376 container.
struct GraphScreen : kit::Screen {
    // Children are placed relative to this container, which starts at y 159 and ends at 535,
    // inside the 600-pixel display.
    kit::Container graph;
    kit::PainterRGB565 major{kit::Color{137, 138, 173}}, minor{kit::Color{83, 84, 105}},
        white{kit::Color{255, 255, 255}};
    kit::PainterRGB565 points[8];
    kit::Line grid[26], segments[7], bars[8];
    kit::Circle markers[8];
    GraphScreen() {
        graph.setPosition(0, 159, 640, 376);
        add(graph);
        const float left = 58, right = 558, bottom = 300, top = 50;
        // The lines go from the bottom upwards, 250 / 25 = 10 pixels apart: i = 0 gives y 300 and
        // i = 25 gives y 50. Every fifth one takes the major painter, which makes 6 major and 20
        // minor lines.
        for (int i = 0; i <= 25; ++i) {
            kit::Line& l = grid[i];
            const float y = bottom - (bottom - top) / 25 * float(i);
            setUp(l, i % 5 == 0 ? major : minor, left, y, right, y, 1.5f, kit::Line::BUTT_CAP_ENDING);
        }
        for (int i = 0; i < 8; ++i) {
            // The cast wraps the last value, 40 * 7 = 280, to 24, so the eight reds still differ.
            // Painter i serves both bar i and marker ring i.
            points[i].setColor(kit::Color{uint8_t(40 * i), 255, 115});
            points[i].setAlpha(192);
            // A bar is a vertical line whose width is the bar's. The 500 pixels are split into 8
            // slots of 62.5 with a bar in the middle of each: x is 89.25 for i = 0 and 526.75 for
            // i = 7, leaving 12.5 pixels between bars.
            const float x = left + (right - left) / 8 * (float(i) + 0.5f);
            setUp(bars[i], points[i], x, bottom, x, bottom - 20.0f * float(i + 1), 50, kit::Line::BUTT_CAP_ENDING);
        }
        for (int j = 0; j < 7; ++j) {
            // Each segment starts where the previous one ends, so the seven form one curve from
            // (58, 100) to (548, 240). The marker rings below sit on its eight points by the same
            // formulas, so change both together.
            const float x1 = left + 70.0f * float(j), x2 = left + 70.0f * float(j + 1);
            setUp(segments[j], white, x1, 100.0f + 20.0f * float(j), x2, 120.0f + 20.0f * float(j), 1,
                  kit::Line::ROUND_CAP_ENDING);
        }
        for (int j = 0; j < 8; ++j) {
            kit::Circle& c = markers[j];
            c.setPosition(0, 0, 640, 376);
            c.setPainter(points[j]);
            c.setCircle(toQ5(left + 70.0f * float(j)), toQ5(100.0f + 20.0f * float(j)), toQ5(5));
            c.setLineWidth(toQ5(3));
            graph.add(c);
        }
    }
    void setUp(kit::Line& l, kit::PainterRGB565& p, float x1, float y1, float x2, float y2, float w,
               kit::Line::LineEndingStyle ending) {
        // Every shape's widget covers the whole graph, so end points are given in graph
        // coordinates, with no offset per shape.
        l.setPosition(0, 0, 640, 376);
        l.setPainter(p);
        l.setLine(toQ5(x1), toQ5(y1), toQ5(x2), toQ5(y2));
        l.setLineWidth(toQ5(w));
        l.setLineEndingStyle(ending);
        graph.add(l);
    }
};

void BM_GraphRedraw(benchmark::State& state) {
    Display d;
    GraphScreen screen;
    d.app.show(&screen);
    d.hal.runFrame();
    long frames = 0;
    const long before = alloc_counter::allocations();
    for (auto _ : state) {
        screen.graph.invalidate();
        d.hal.runFrame();
        ++frames;
    }
    state.counters["allocs"] = double(alloc_counter::allocations() - before) / double(frames);
}
BENCHMARK(BM_GraphRedraw)->Unit(benchmark::kMicrosecond);

// Sets up both shapes but adds only the one asked for, so a frame draws a single shape on an
// otherwise empty screen.
struct OneShape : kit::Screen {
    kit::PainterRGB565 painter{kit::Color{255, 255, 255}};
    kit::Line line;
    kit::Circle circle;
    explicit OneShape(bool isLine) {
        line.setPosition(0, 0, 640, 376);
        circle.setPosition(0, 0, 640, 376);
        line.setPainter(painter);
        circle.setPainter(painter);
        // With a width of 1.5 the stroke reaches from y 199.5 to 201, so it covers half of pixel
        // row 199 and all of row 200.
        line.setLine(toQ5(58), toQ5(200.25f), toQ5(558), toQ5(200.25f));
        line.setLineWidth(toQ5(1.5f));
        circle.setCircle(toQ5(30), toQ5(30), toQ5(24));
        circle.setLineWidth(toQ5(12));
        if (isLine) add(line);
        else add(circle);
    }
};

void BM_Shape(benchmark::State& state, bool isLine) {
    Display d;
    OneShape screen(isLine);
    d.app.show(&screen);
    d.hal.runFrame();
    const kit::CanvasWidget& w = isLine ? static_cast<const kit::CanvasWidget&>(screen.line) : screen.circle;
    for (auto _ : state) {
        w.invalidateContent();
        d.hal.runFrame();
    }
}
BENCHMARK_CAPTURE(BM_Shape, line_500px, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Shape, ring_r24_w12, false)->Unit(benchmark::kMicrosecond);

// A row like a history row: a 320 x 44 container with a background and four boxes.
struct Row : kit::Container {
    kit::Box background{320, 44, kit::Color{32, 32, 32}};
    kit::Box parts[4];
    Row() {
        setPosition(0, 0, 320, 44);
        add(background);
        for (int i = 0; i < 4; ++i) {
            parts[i].setPosition(int16_t(4 + 78 * i), 6, 70, 30);
            parts[i].setColor(kit::Color{200, 200, 255});
            parts[i].setAlpha(128);
            add(parts[i]);
        }
    }
};

struct ListScreen : kit::Screen {
    kit::ScrollList list;
    // A 400-pixel window over 44-pixel rows can touch 11 rows at once: 1 pixel of the first, nine
    // whole rows (396 pixels) and 3 pixels of the last. A taller list or lower rows need more
    // drawables.
    kit::DrawableListItems<Row, 11> rows;
    long updates = 0;
    kit::Callback<ListScreen, kit::DrawableListItemsInterface*, int16_t, int16_t> update{this, &ListScreen::onUpdate};
    ListScreen() {
        list.setPosition(598, 79, 320, 400);
        list.setItemSize(44);
        list.setDrawables(rows, update);
        list.setNumberOfItems(200);
        list.setSwipeAcceleration(10);
        list.setDragAcceleration(10);
        list.initialize();
        add(list);
    }
    void onUpdate(kit::DrawableListItemsInterface*, int16_t drawable, int16_t item) {
        rows[drawable].parts[0].setColor(kit::Color{uint8_t(item), 128, 255});
        ++updates;
    }
};

void BM_ScrollListFlingFrame(benchmark::State& state) {
    Display d;
    ListScreen screen;
    d.app.show(&screen);
    d.hal.runFrame();
    long frames = 0, allocs = 0;
    for (auto _ : state) {
        if (!screen.list.isAnimating()) {
            state.PauseTiming();
            // Goes back to the top once the list is past -4000: -4100 becomes 0, while -3000
            // stays. 200 rows of 44 pixels in a 400-pixel window allow offsets down to -8400, so a
            // new fling has at least 4400 pixels left to run.
            screen.list.setOffset(screen.list.getOffset() < -4000 ? 0 : screen.list.getOffset());
            screen.list.handleClickEvent(kit::ClickEvent(kit::ClickEvent::PRESSED, 10, 300));
            screen.list.handleGestureEvent(kit::GestureEvent(kit::GestureEvent::SWIPE_VERTICAL, -40, 10, 100));
            screen.list.handleClickEvent(kit::ClickEvent(kit::ClickEvent::RELEASED, 10, 100));
            state.ResumeTiming();
        }
        // Taken for each frame rather than once before the loop, so that allocations made while
        // starting a fling are not counted.
        const long before = alloc_counter::allocations();
        d.hal.runFrame();
        allocs += alloc_counter::allocations() - before;
        ++frames;
    }
    state.counters["allocs"] = double(allocs) / double(frames);
    state.counters["binds/frame"] = double(screen.updates) / double(frames);
}
BENCHMARK(BM_ScrollListFlingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
