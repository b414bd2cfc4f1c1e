/*
 * Queues one input event and runs one frame for each step of a gesture, so a press and its release
 * fall into different frames.
 */
#include "kit/hal/HALHeadless.h"

#include "kit/PngFile.h"

namespace kit {

void HALHeadless::tap(int16_t x, int16_t y) {
    press(x, y);
    release();
}

void HALHeadless::press(int16_t x, int16_t y) {
    queueTouchDown(x, y);
    runFrame();
}

void HALHeadless::moveTo(int16_t x, int16_t y) {
    queueTouchMove(x, y);
    runFrame();
}

void HALHeadless::release() {
    queueTouchUp();
    runFrame();
}

void HALHeadless::drag(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int steps) {
    if (steps < 1) steps = 1;
    press(x1, y1);
    for (int i = 1; i <= steps; ++i) {
        // Worked out from the start point, so rounding does not add up: 0 to 25 in 10 steps gives
        // 2, 5, 7 and ends exactly on 25.
        moveTo(int16_t(x1 + (x2 - x1) * i / steps), int16_t(y1 + (y2 - y1) * i / steps));
    }
    release();
}

void HALHeadless::key(uint8_t code) {
    queueKey(code);
    runFrame();
}

bool HALHeadless::saveScreenshot(const std::string& path, std::string& error, int zoom) const {
    return kit::saveScreenshot(frameBuffer(), path, error, zoom);
}

}  // namespace kit
