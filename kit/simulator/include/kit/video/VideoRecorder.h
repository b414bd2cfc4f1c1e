#pragma once
// Records a display's frames as a moving picture in the application's own
// time: each tick lasts `tickMs` of the recording, whatever the real frame
// rate, so a headless run records faster than real time and plays at the
// application's speed, and the same run gives the same file.
//
// The recording's time runs in frames of 1/fps seconds. Of the ticks that
// fall into one such frame the last one's display is taken (and the display
// at the end of the recording); a picture goes to the encoder only when the
// display or the touch marks changed, so an unchanged display lengthens the
// picture before it. It watches the display as its FrameSink (set it with
// HAL::setFrameSink).
//
// A write that fails during the run (a full disk) ends the recording with a
// message on standard error and removes the partial file; the run goes on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/hal/FrameSink.h"
#include "kit/video/TouchMarks.h"
#include "kit/video/VideoEncoder.h"
#include "kit/video/VideoOutput.h"
#include "kit/video/VideoPicture.h"
#include "kit/video/VideoSettings.h"

namespace kit {

class FrameBuffer;
struct Picture;

class VideoRecorder : public FrameSink {
public:
    VideoRecorder() = default;
    // A recording still running is finished and saved.
    ~VideoRecorder() override;

    // Starts recording `display` into settings.path (its format is
    // settings.format): creates the file and starts the encoder; the
    // recording's time starts with the next frame drawn. `skin`: the skin
    // picture when settings.skin asks for one (null: none). False with a
    // one-line reason (nothing is left behind).
    bool start(const VideoSettings& settings, const Picture* skin, const FrameBuffer& display, double tickMs,
               std::string& error);
    bool isRecording() const { return encoder_ != nullptr; }
    // True when the last recording was given up (a failed write, or stop() failed).
    bool failed() const { return failed_; }
    const std::string& path() const { return output_.path(); }

    // Ends the recording and completes the file. False with a one-line
    // reason; the partial file is then removed.
    bool stop(std::string& error);
    // Ends the recording without a file (the run it was for did not happen).
    void cancel();

    // The pictures handed to the encoder so far, and the recording's length in frames.
    long pictures() const { return pictures_; }
    long frames() const { return isRecording() && started_ ? slotOf(lastTick_ - startTick_) + 1 : 0; }

    void touched(Touch phase, int16_t x, int16_t y) override;
    void frameDrawn(const FrameBuffer& fb, long ticks) override;

private:
    // The recording frame that `ticks` ticks after the start fall into.
    long slotOf(long ticks) const;
    // Takes the display as the picture of frame `slot`, if anything changed.
    bool sample(long slot, std::string& error);
    // Gives the recording up after a failure: message, partial file removed.
    void abandon(const std::string& why);

    VideoSettings settings_;
    std::unique_ptr<VideoEncoder> encoder_;
    VideoOutput output_;
    VideoPicture picture_;
    TouchMarks marks_;
    const FrameBuffer* display_ = nullptr;
    int64_t tickMicros_ = 20000;
    bool started_ = false;  // a frame has been drawn since start()
    long startTick_ = 0;
    long lastTick_ = 0;                  // of the last frame seen
    long sampledTick_ = -1;              // of the last display taken
    std::vector<uint16_t> lastDisplay_;  // the display of the pending picture
    TouchMark lastMark_;
    std::vector<uint8_t> pending_;  // the picture not yet handed over (its length is not known yet)
    std::vector<uint8_t> next_;
    long pendingSlot_ = -1;
    long pictures_ = 0;
    bool failed_ = false;
};

}  // namespace kit
