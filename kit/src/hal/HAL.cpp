/*
 * Runs the application frame by frame and turns queued input into its events. The queue functions
 * only store events; runFrame() polls, dispatches them, ticks the application, applies a pending
 * screen change, then renders, presents and waits for vsync. touchDown_ follows the touch as it is
 * queued, pressed_ as it is dispatched.
 */
#include "kit/hal/HAL.h"

#include <chrono>
#include <cstdio>

#include "kit/Application.h"
#include "kit/hal/FrameSink.h"

namespace kit {

namespace {
// A release while the touch still moves at least this fast (pixels per frame) is a swipe.
constexpr int SWIPE_VELOCITY = 3;

int iabs(int v) { return v < 0 ? -v : v; }
}  // namespace

HAL::HAL(int16_t width, int16_t height) : fb_(width, height) { Application::setDisplaySize(width, height); }

HAL::~HAL() = default;

bool HAL::initialize(std::string&) { return true; }

void HAL::pushInput(const InputEvent& e)
{
    // Tested before the full-queue check, so a run of moves can still update its last entry when
    // the queue is full.
    if (e.kind == InputEvent::TouchMove && queued_ > 0 && queue_[queued_ - 1].kind == InputEvent::TouchMove) {
        queue_[queued_ - 1] = e;  // only the latest position of a run of moves matters
        return;
    }
    if (queued_ == INPUT_QUEUE_SIZE) {
        std::fprintf(stderr, "kit: input queue full, an input event was dropped\n");
        return;
    }
    queue_[queued_++] = e;
}

void HAL::queueTouchDown(int16_t x, int16_t y)
{
    // A second press without a release first ends the earlier one, keeping presses and releases
    // paired.
    if (touchDown_) queueTouchUp();
    touchDown_ = true;
    pushInput({InputEvent::TouchDown, 0, x, y, 0});
}

void HAL::queueTouchMove(int16_t x, int16_t y)
{
    if (touchDown_) pushInput({InputEvent::TouchMove, 0, x, y, 0});
}

void HAL::queueTouchUp()
{
    if (!touchDown_) return;
    touchDown_ = false;
    // Carries no position; dispatch() uses the last one it tracked.
    pushInput({InputEvent::TouchUp, 0, 0, 0, 0});
}

void HAL::queueKey(uint8_t keyCode) { pushInput({InputEvent::Key, keyCode, 0, 0, 0}); }

void HAL::queueText(Unicode unit) { pushInput({InputEvent::Text, 0, 0, 0, unit}); }

void HAL::queueEditKey(EditKey key) { pushInput({InputEvent::Edit, uint8_t(key), 0, 0, 0}); }

void HAL::dispatch(const InputEvent& e)
{
    switch (e.kind) {
    case InputEvent::TouchDown:
        pressed_ = true;
        dragging_ = false;
        pressX_ = lastX_ = e.x;
        pressY_ = lastY_ = e.y;
        velocityX_ = velocityY_ = 0;
        if (sink_) sink_->touched(FrameSink::Touch::Down, e.x, e.y);
        app_->handleClickEvent(ClickEvent(ClickEvent::PRESSED, e.x, e.y));
        break;
    case InputEvent::TouchMove:
        // A move whose press was not dispatched, for example because the queue was full, is
        // ignored.
        if (!pressed_) break;
        if (sink_) sink_->touched(FrameSink::Touch::Move, e.x, e.y);
        // Small movements leave lastX_ and lastY_ at the press point. The first drag therefore
        // covers the whole way from there, and a plain tap is released exactly where it was
        // pressed.
        if (!dragging_ && iabs(e.x - pressX_) <= DRAG_THRESHOLD && iabs(e.y - pressY_) <= DRAG_THRESHOLD) break;
        dragging_ = true;
        velocityX_ = int16_t(e.x - lastX_);
        velocityY_ = int16_t(e.y - lastY_);
        {
            const DragEvent drag(lastX_, lastY_, e.x, e.y);
            lastX_ = e.x;
            lastY_ = e.y;
            app_->handleDragEvent(drag);
        }
        break;
    case InputEvent::TouchUp:
        if (!pressed_) break;
        pressed_ = false;
        if (sink_) sink_->touched(FrameSink::Touch::Up, 0, 0);
        if (dragging_ && (iabs(velocityX_) >= SWIPE_VELOCITY || iabs(velocityY_) >= SWIPE_VELOCITY)) {
            // The faster axis decides and a tie counts as horizontal: velocities -5 and 3 give a
            // horizontal swipe of -5. The gesture is sent before the release click.
            if (iabs(velocityX_) >= iabs(velocityY_)) {
                app_->handleGestureEvent(GestureEvent(GestureEvent::SWIPE_HORIZONTAL, velocityX_, lastX_, lastY_));
            } else {
                app_->handleGestureEvent(GestureEvent(GestureEvent::SWIPE_VERTICAL, velocityY_, lastX_, lastY_));
            }
        }
        dragging_ = false;
        app_->handleClickEvent(ClickEvent(ClickEvent::RELEASED, lastX_, lastY_));
        break;
    case InputEvent::Key: app_->handleKeyEvent(e.key); break;
    case InputEvent::Text: app_->handleTextInput(e.unit); break;
    case InputEvent::Edit: app_->handleEditKey(EditKey(e.key)); break;
    }
}

void HAL::dispatchInput()
{
    // The velocity is cleared after the loop, so a release in the frame right after a move can
    // still be a swipe; one still frame in between prevents it.
    bool moved = false;
    for (int i = 0; i < queued_; ++i) {
        moved = moved || queue_[i].kind == InputEvent::TouchMove;
        dispatch(queue_[i]);
    }
    queued_ = 0;
    // A frame without movement means the touch stands still: no swipe from an old move.
    if (!moved) velocityX_ = velocityY_ = 0;
}

void HAL::ensureStarted()
{
    // Without an application nothing is marked as started, so a later frame tries again once one
    // is set.
    if (started_ || !app_) return;
    started_ = true;
    if (!app_->getCurrentScreen()) app_->changeToStartScreen();
    app_->handlePendingScreenTransition();
}

bool HAL::runFrame()
{
    ensureStarted();
    if (!pollInput()) quit_ = true;
    if (quit_) return false;
    // While paused, input stays queued and ticks stop, but rendering and presenting go on. A step
    // request lets one frame advance and is then used up.
    const bool advance = !paused_ || stepRequested_;
    stepRequested_ = false;
    drawn_.clear();
    if (app_) {
        if (advance) {
            dispatchInput();
            app_->handleTickEvent();
            // Applied before rendering, so a screen change asked for by input or the tick shows in
            // this same frame.
            app_->handlePendingScreenTransition();
            ++ticks_;
        }
        const auto renderStart = std::chrono::steady_clock::now();
        app_->render(fb_, drawn_);
        renderMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - renderStart).count();
    }
    present(drawn_);
    // ticks_ counts only frames that advanced the application, whereas frames_ also counts paused
    // ones.
    if (sink_) sink_->frameDrawn(fb_, ticks_);
    waitForVSync();
    accumulatedMs_ += vsyncMs_;
    ++frames_;
    return !quit_;
}

long HAL::run(long maxFrames)
{
    // A negative maxFrames runs until quitting. A frame that returns false is not counted.
    long n = 0;
    while ((maxFrames < 0 || n < maxFrames) && runFrame()) ++n;
    return n;
}

}  // namespace kit
