/*
 * Moves a value from a start to an end over a fixed number of timer ticks for an owner widget.
 * start registers the owner for ticks, the owner then calls tick once per frame to get the next
 * position, and the last tick or stop unregisters it.
 */
#include "kit/widgets/Fling.h"

#include <algorithm>
#include <cstdlib>

#include "kit/Application.h"

namespace kit {

namespace {
constexpr int64_t FLING_BASE = 8;
constexpr int16_t FLING_MIN_FRAMES = 10;
constexpr int16_t FLING_MAX_FRAMES = 40;
constexpr int32_t FLING_PIXELS_PER_FRAME = 16;
}  // namespace

float Fling::cubicEaseOut(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

float Fling::linearEasing(float t) { return std::clamp(t, 0.0f, 1.0f); }

// Distance grows faster than speed and keeps its sign: velocity -10 with 10 tenths gives -10 * 18
// * 10 / 10 = -180.
int32_t Fling::swipeDistance(int32_t velocity, uint16_t accelerationTenths) {
    const int64_t v = velocity;
    return int32_t(v * (FLING_BASE + std::abs(v)) * int64_t(accelerationTenths) / 10);
}

// A move of 160 pixels takes 10 + 10 = 20 frames; from 480 pixels on, the limit of 40 applies.
int16_t Fling::framesFor(int32_t distance) {
    return int16_t(std::clamp<int32_t>(FLING_MIN_FRAMES + std::abs(distance) / FLING_PIXELS_PER_FRAME, FLING_MIN_FRAMES,
                                       FLING_MAX_FRAMES));
}

bool Fling::start(int32_t from, int32_t to, int16_t frames) {
    from_ = from;
    to_ = to;
    frame_ = 0;
    frames_ = frames;
    running_ = true;
    Application* app = Application::getInstance();
    // When no timer slot is granted no tick would come, so the caller must move to the target
    // itself.
    if (app && !app->registerTimerWidget(owner_)) {
        running_ = false;
        return false;
    }
    return true;
}

void Fling::stop() {
    if (!running_) return;
    running_ = false;
    if (Application* app = Application::getInstance()) app->unregisterTimerWidget(owner_);
}

int32_t Fling::tick(EasingFunction easing) {
    ++frame_;
    if (frame_ >= frames_) {
        stop();
        // Returning to_ directly makes the end exact, whatever the easing yields.
        return to_;
    }
    const float p = easing(float(frame_) / float(frames_));
    const float pos = float(from_) + float(to_ - from_) * p;
    const int32_t lo = std::min(from_, to_), hi = std::max(from_, to_);
    // Rounds halves away from zero, and the clamp holds an overshooting easing between the two
    // ends.
    return std::clamp(int32_t(pos < 0 ? pos - 0.5f : pos + 0.5f), lo, hi);
}

}  // namespace kit
