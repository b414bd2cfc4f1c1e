#pragma once
// A display in memory: no window, no pacing. Driven by code (touch, drag, key,
// run frames, read pixels, save PNG) or by a script (SimulatorScript).
#include <cstdint>
#include <string>

#include "kit/hal/HAL.h"

namespace kit {

class HALHeadless : public HAL {
public:
    HALHeadless(int16_t width = 1024, int16_t height = 600) : HAL(width, height) {}

    const char* name() const override { return "headless"; }

    // Press at (x, y), one frame, release, one frame.
    void tap(int16_t x, int16_t y);
    // Press at (x, y) and run one frame.
    void press(int16_t x, int16_t y);
    // Move the pressed touch to (x, y) and run one frame.
    void moveTo(int16_t x, int16_t y);
    // Release and run one frame.
    void release();
    // Press at (x1, y1), move to (x2, y2) in `steps` equal steps (one frame
    // each), release; one frame after the press and after the release.
    void drag(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int steps = 10);
    // Key event and one frame.
    void key(uint8_t code);
    // Runs `n` frames.
    void runFrames(long n) { run(n); }

    uint16_t pixel(int x, int y) const { return frameBuffer().pixel(x, y); }

    // Writes the display as an RGB PNG file, optionally scaled up by an
    // integer factor (nearest neighbour). On failure false with a reason.
    bool saveScreenshot(const std::string& path, std::string& error, int zoom = 1) const;
};

}  // namespace kit
