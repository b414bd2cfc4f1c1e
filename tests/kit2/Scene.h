#pragma once
// A tiny display for the tests: a headless HAL, an application with one
// screen on it, and a small bitmap database.
#include <cstdint>
#include <string>

#include "kit/Application.h"
#include "kit/BitmapDatabase.h"
#include "kit/Color.h"
#include "kit/Screen.h"
#include "kit/hal/HALHeadless.h"

namespace kit2test {

class TestApplication : public kit::Application {
public:
    using kit::Application::setCurrentScreen;
};

struct Scene {
    explicit Scene(int16_t width = 32, int16_t height = 32);
    ~Scene();

    // Runs one frame and returns the pixel as 24-bit colour.
    kit::Color at(int x, int y) const { return kit::colorFrom565(hal.pixel(x, y)); }
    // Redraws the whole display.
    void redraw();
    // Saves the display under the test-artifacts folder (for a failing test).
    void save(const std::string& name) const;

    kit::HALHeadless hal;
    TestApplication app;
    kit::Screen screen;
};

// Bitmaps of the tests (all RGB565, opaque):
//   0: 161 x 4 blue (a slider track)   1: 161 x 4 red (the filled track)
//   2: 1 x 1 white (a knob)             3: 4 x 61 blue (a vertical track)
//   4: 4 x 61 red (its filled track)
//   5..8: 6 x 6 radio bitmaps in grey (normal), yellow (pressed), green
//         (selected), cyan (selected and pressed)
enum TestBitmap : kit::BitmapId {
    TRACK = 0,
    TRACK_FILLED,
    KNOB,
    VTRACK,
    VTRACK_FILLED,
    RADIO_NORMAL,
    RADIO_PRESSED,
    RADIO_SELECTED,
    RADIO_SELECTED_PRESSED,
    BITMAP_COUNT
};
constexpr kit::Color BLUE{0, 0, 255};
constexpr kit::Color RED{255, 0, 0};
constexpr kit::Color WHITE{255, 255, 255};
kit::Color radioColor(kit::BitmapId id);

// Installs the test bitmaps while alive.
struct TestBitmaps {
    TestBitmaps();
    ~TestBitmaps();
};

}  // namespace kit2test
