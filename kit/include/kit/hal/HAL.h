#pragma once
// The display layer: owns the frame buffer and runs the frame loop shared by
// every display (window or memory). One frame:
//   1. input: the HAL's own events (pollInput) and queued touches and keys go
//      to the application as click, drag, gesture and key events;
//   2. the application's tick handler;
//   3. the pending screen change, if any;
//   4. redraw of the invalidated region;
//   5. present (the window shows the frame).
// Before the first frame the pending screen change is performed, so the first
// screen exists before the first tick.
//
// The frame loop knows no platform: the displays themselves (memory, and the
// simulator's window over a platform back end) live outside the kit core.
#include <cstdint>
#include <string>

#include "kit/FrameBuffer.h"
#include "kit/InvalidatedRegion.h"
#include "kit/TextInput.h"
#include "kit/Types.h"

namespace kit {

class Application;
class FrameSink;

class HAL {
public:
    static constexpr int INPUT_QUEUE_SIZE = 64;
    // A touch must move this far (pixels, either axis) from the press before drags are sent.
    static constexpr int DRAG_THRESHOLD = 4;

    HAL(int16_t width, int16_t height);
    virtual ~HAL();
    HAL(const HAL&) = delete;
    HAL& operator=(const HAL&) = delete;

    int16_t getDisplayWidth() const { return fb_.width(); }
    int16_t getDisplayHeight() const { return fb_.height(); }
    FrameBuffer& frameBuffer() { return fb_; }
    const FrameBuffer& frameBuffer() const { return fb_; }

    // The application that receives the events and draws the frames.
    void setApplication(Application& app) { app_ = &app; }
    Application* getApplication() const { return app_; }

    // Prepares the display (a window HAL opens its window). On failure returns
    // false with a one-line reason in `error`.
    virtual bool initialize(std::string& error);
    // A short name for messages ("headless", "window").
    virtual const char* name() const = 0;

    // The light of the display in percent (0..100, 100 at start), as a
    // backlight gives it: a window shows the frame dimmed by it; the frame
    // buffer, screenshots and tree dumps keep the colours the screens drew.
    void setBacklight(int percent) { backlight_ = percent < 0 ? 0 : (percent > 100 ? 100 : percent); }
    int getBacklight() const { return backlight_; }

    // Simulated vertical sync: the time between frames, in milliseconds.
    void setVSyncInterval(float ms) { vsyncMs_ = ms; }
    float getVSyncInterval() const { return vsyncMs_; }
    void resetAccumulatedFrameTime() { accumulatedMs_ = 0; }
    double getAccumulatedFrameTime() const { return accumulatedMs_; }

    // Input, in display coordinates, taken in at the start of the next frame.
    void queueTouchDown(int16_t x, int16_t y);
    void queueTouchMove(int16_t x, int16_t y);
    void queueTouchUp();
    void queueKey(uint8_t keyCode);
    // Typed text and editing keys of a physical keyboard.
    void queueText(Unicode unit);
    void queueEditKey(EditKey key);
    bool isTouchDown() const { return touchDown_; }

    // Runs one frame. Returns false once a quit was requested (window closed).
    bool runFrame();
    // Runs frames until a quit is requested, or `maxFrames` frames when it is >= 0.
    // Returns the number of frames run.
    long run(long maxFrames = -1);
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    long frameCount() const { return frames_; }
    // Frames that reached the application (input, tick, screen change): the
    // frames run less the paused ones.
    long tickCount() const { return ticks_; }

    // The program's own start options that a replay of recorded input needs
    // besides --headless and --script (one line, as typed on a command line).
    void setReplayOptions(const std::string& options) { replayOptions_ = options; }
    const std::string& replayOptions() const { return replayOptions_; }

    // Pause (frames keep presenting and polling, but no input, tick or
    // screen change reaches the application) and single steps while paused.
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    void stepOnce() { stepRequested_ = true; }

    // An observer of the touches and of every drawn frame (null: none); it
    // stays the caller's.
    void setFrameSink(FrameSink* sink) { sink_ = sink; }
    FrameSink* frameSink() const { return sink_; }

    // The region drawn in the last frame, and the time drawing it took (ms).
    const InvalidatedRegion& lastDrawnRegion() const { return drawn_; }
    double lastRenderMs() const { return renderMs_; }

protected:
    // Hooks of a concrete display.
    // Gathers the display's own input (queueTouch*/queueKey). False: quit.
    virtual bool pollInput() { return true; }
    // Shows the frame; `drawn` is the region redrawn in it (may be empty).
    virtual void present(const InvalidatedRegion& drawn) { (void)drawn; }
    // Waits for the next simulated vertical sync (a window paces itself here).
    virtual void waitForVSync() {}

private:
    struct InputEvent {
        enum Kind : uint8_t { TouchDown, TouchMove, TouchUp, Key, Text, Edit } kind;
        uint8_t key;
        int16_t x, y;
        Unicode unit;
    };
    void pushInput(const InputEvent& e);
    void dispatchInput();
    void dispatch(const InputEvent& e);
    void ensureStarted();

    FrameBuffer fb_;
    Application* app_ = nullptr;
    float vsyncMs_ = 16.6667f;
    int backlight_ = 100;
    double accumulatedMs_ = 0;
    InputEvent queue_[INPUT_QUEUE_SIZE] = {};
    int queued_ = 0;
    bool touchDown_ = false;  // as queued
    // Touch state as dispatched to the application.
    bool pressed_ = false;
    bool dragging_ = false;
    int16_t pressX_ = 0, pressY_ = 0, lastX_ = 0, lastY_ = 0;
    int16_t velocityX_ = 0, velocityY_ = 0;
    bool quit_ = false;
    bool started_ = false;
    bool paused_ = false;
    bool stepRequested_ = false;
    long frames_ = 0;
    long ticks_ = 0;
    std::string replayOptions_;
    InvalidatedRegion drawn_;
    double renderMs_ = 0;
    FrameSink* sink_ = nullptr;
};

}  // namespace kit
