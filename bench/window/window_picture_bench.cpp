// The cost of composing one frame of the window's picture in memory, which a
// back end that shows a finished picture (the SDL and Win32 windows) pays on
// every drawn frame before copying it to the screen: the changed part of the
// display converted from RGB565, the skin, the display scaled into its place,
// dimmed by a backlight below full.
// Full: the whole display changed and the whole window is drawn; partial: a
// button's area (230 x 60) changed, yet the whole window is drawn; changed
// area: only that area of the window is drawn again, as the window does when
// nothing but the display changed.
#include <benchmark/benchmark.h>

#include "kit/FrameBuffer.h"
#include "kit/hal/WindowPicture.h"

namespace {

constexpr int DISPLAY_WIDTH = 1024, DISPLAY_HEIGHT = 600;
constexpr int SKIN_WIDTH = 1200, SKIN_HEIGHT = 760;
constexpr int DISPLAY_X = 88, DISPLAY_Y = 80;  // the display's place in the skin

// A skin of the emulator's size: opaque, with a transparent screen opening.
kit::Picture makeSkin()
{
    kit::Picture skin;
    skin.width = SKIN_WIDTH;
    skin.height = SKIN_HEIGHT;
    skin.argb.assign(size_t(SKIN_WIDTH) * SKIN_HEIGHT, 0xFF404850u);
    for (int y = DISPLAY_Y; y < DISPLAY_Y + DISPLAY_HEIGHT; ++y) {
        for (int x = DISPLAY_X; x < DISPLAY_X + DISPLAY_WIDTH; ++x) skin.argb[size_t(y) * SKIN_WIDTH + x] = 0;
    }
    return skin;
}

constexpr kit::OverlayColor DIMMING{0, 0, 0, 69};  // a backlight of 50 %
const kit::Rect BUTTON(772, 484, 230, 60);

enum class Drawn { WholeWindow, ChangedArea };

void composeFrames(benchmark::State& state, const kit::Rect& changed, Drawn drawn)
{
    const int zoom = int(state.range(0));
    const kit::Picture skin = makeSkin();
    kit::FrameBuffer fb(DISPLAY_WIDTH, DISPLAY_HEIGHT);
    for (int y = 0; y < DISPLAY_HEIGHT; ++y) {
        for (int x = 0; x < DISPLAY_WIDTH; ++x) fb.setPixel(x, y, uint16_t(x * 31 + y));
    }
    kit::WindowPicture picture;
    picture.setUp(SKIN_WIDTH * zoom, SKIN_HEIGHT * zoom, &skin, DISPLAY_WIDTH, DISPLAY_HEIGHT);
    const kit::Rect display(DISPLAY_X * zoom, DISPLAY_Y * zoom, DISPLAY_WIDTH * zoom, DISPLAY_HEIGHT * zoom);
    const kit::Rect area = drawn == Drawn::WholeWindow
                               ? display
                               : kit::Rect(int16_t(display.x + changed.x * zoom), int16_t(display.y + changed.y * zoom),
                                           int16_t(changed.width * zoom), int16_t(changed.height * zoom));
    for (auto _ : state) {
        picture.updateDisplay(fb, changed);
        if (drawn == Drawn::WholeWindow) {
            picture.draw(display);
        } else {
            picture.drawArea(display, area);
        }
        picture.fillRect(area, DIMMING);
        picture.clearChanges();
        benchmark::DoNotOptimize(picture.pixels());
    }
    state.counters["window_px"] = double(picture.width()) * picture.height();
}

void BM_FullFrame(benchmark::State& state)
{
    composeFrames(state, kit::Rect(0, 0, DISPLAY_WIDTH, DISPLAY_HEIGHT), Drawn::WholeWindow);
}
void BM_PartialFrame(benchmark::State& state) { composeFrames(state, BUTTON, Drawn::WholeWindow); }
void BM_ChangedAreaOnly(benchmark::State& state) { composeFrames(state, BUTTON, Drawn::ChangedArea); }

BENCHMARK(BM_FullFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartialFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangedAreaOnly)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
