#pragma once
// What watches a display's frames from outside the frame loop (a video
// recorder): the touches as they reach the application, and every frame once
// it is drawn. The frame loop calls it; it must not change the display.
#include <cstdint>

namespace kit {

class FrameBuffer;

class FrameSink {
public:
    enum class Touch { Down, Move, Up };

    virtual ~FrameSink() = default;
    // A touch event reached the application, in display coordinates (a move
    // is reported even within the drag threshold; Up carries no position).
    virtual void touched(Touch phase, int16_t x, int16_t y) = 0;
    // A frame has been drawn into `fb`; `ticks` is the display's tick count
    // after it (it stays the same over paused frames).
    virtual void frameDrawn(const FrameBuffer& fb, long ticks) = 0;
};

}  // namespace kit
