#pragma once
// The eased move of a scroll position over a number of frame ticks: the
// coasting of a scrolled widget after a swipe (and any other animated
// scroll). While it runs, the owner is in the application's timer list and
// moves its content to what tick() returns at each frame tick.
//
// A swipe of v pixels per frame carries the content v * (8 + |v|) pixels at
// swipe acceleration 10 (tenths), so slow swipes move a little and fast ones
// a lot, like a phone list; the longer the way, the longer the fling lasts
// (10 to 40 frames).
#include <cstdint>

namespace kit {

class Drawable;

class Fling {
public:
    // An easing curve: progress 0..1 of the time to progress 0..1 of the distance.
    using EasingFunction = float (*)(float);
    static float cubicEaseOut(float t);
    static float linearEasing(float t);

    // How far a swipe of `velocity` pixels per frame carries the content.
    static int32_t swipeDistance(int32_t velocity, uint16_t accelerationTenths = 10);
    // How many frames a fling over `distance` pixels (either sign) lasts.
    static int16_t framesFor(int32_t distance);

    explicit Fling(Drawable& owner) : owner_(owner) {}

    // Moves from `from` to `to` over `frames` ticks. False when the
    // application's timer list has no place for the owner: then nothing runs
    // and the owner shows `to` at once.
    bool start(int32_t from, int32_t to, int16_t frames);
    void stop();
    bool isRunning() const { return running_; }

    // One frame tick while running: the position to show now, never past
    // `from` or `to` whatever the easing curve does. The last frame gives
    // `to` and stops the fling.
    int32_t tick(EasingFunction easing = &cubicEaseOut);

private:
    Drawable& owner_;
    bool running_ = false;
    int32_t from_ = 0;
    int32_t to_ = 0;
    int16_t frame_ = 0;
    int16_t frames_ = 0;
};

}  // namespace kit
