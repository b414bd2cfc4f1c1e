#pragma once
// The touch marks of a recording: a soft dot where the finger is while it
// presses, and a ring that widens and fades for RING_MS after it lifts, so
// that even a tap shorter than a video frame shows where it was.
#include <cstdint>

#include "kit/hal/FrameSink.h"

namespace kit {

// What the marks look like at one moment (display coordinates).
struct TouchMark {
    bool dot = false;
    int16_t dotX = 0, dotY = 0;
    bool ring = false;
    int16_t ringX = 0, ringY = 0;
    int ringAgeMs = 0;  // since the release

    bool operator==(const TouchMark& o) const
    {
        return dot == o.dot && (!dot || (dotX == o.dotX && dotY == o.dotY)) && ring == o.ring &&
               (!ring || (ringX == o.ringX && ringY == o.ringY && ringAgeMs == o.ringAgeMs));
    }
    bool operator!=(const TouchMark& o) const { return !(*this == o); }
};

class TouchMarks {
public:
    static constexpr int RING_MS = 400;
    static constexpr int DOT_RADIUS = 16;  // display pixels

    // A touch event that reached the application before tick `tick`'s frame.
    void touched(FrameSink::Touch phase, int16_t x, int16_t y, long tick);
    // The marks at tick `tick`, each tick `tickMs` long.
    TouchMark at(long tick, double tickMs) const;

private:
    bool down_ = false;
    int16_t x_ = 0, y_ = 0;
    bool released_ = false;
    int16_t releaseX_ = 0, releaseY_ = 0;
    long releaseTick_ = 0;
};

// Blends `mark` into an RGBA picture of width x height whose display
// starts at (originX, originY) and is scaled by `zoom`.
void drawTouchMark(const TouchMark& mark, uint8_t* rgba, int width, int height, int originX, int originY, int zoom);

}  // namespace kit
