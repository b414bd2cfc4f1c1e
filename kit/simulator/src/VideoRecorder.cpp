/*
 * Records a display as a video whose time runs in application ticks, not in wall-clock time. start
 * checks the settings, then opens the file and the encoder; frameDrawn picks the ticks worth a
 * look and hands them to sample. sample holds the newest picture back in pending_, because its
 * length is known only once a different one follows. stop therefore has to flush that last picture
 * before it ends the encoder. An error on the way removes the file.
 */
#include "kit/video/VideoRecorder.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "kit/FrameBuffer.h"
#include "kit/PngFile.h"

namespace kit {

VideoRecorder::~VideoRecorder()
{
    if (!isRecording()) return;
    std::string error;
    if (stop(error)) {
        std::printf("video saved: %s\n", output_.path().c_str());
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
}

// Video frame number for a tick count since the start, rounded down from the total so that
// rounding never adds up. With ticks of 10 ms at 25 fps, tick 3 gives 0 (0.75) and tick 4 gives 1.
long VideoRecorder::slotOf(long ticks) const { return long(int64_t(ticks) * tickMicros_ * settings_.fps / 1000000); }

bool VideoRecorder::start(const VideoSettings& settings, const Picture* skin, const FrameBuffer& display, double tickMs,
                          std::string& error)
{
    if (isRecording()) {
        error = "a recording is running already: " + output_.path();
        return false;
    }
    settings_ = settings;
    if (settings_.fps < 1 || settings_.fps > VideoSettings::MAX_FPS || settings_.zoom < 1 ||
        settings_.zoom > VideoSettings::MAX_ZOOM || tickMs <= 0) {
        error = "the recording's frame rate or zoom is out of range";
        return false;
    }
    std::unique_ptr<VideoEncoder> encoder = createVideoEncoder(settings_.format);
    if (!encoder) {
        error = "this build cannot record videos (it has no video encoder)";
        return false;
    }
    tickMicros_ = int64_t(std::llround(tickMs * 1000.0));
    picture_.setUp(display.width(), display.height(), settings_.zoom, settings_.skin ? skin : nullptr);
    // The file is opened only after the checks that need no file. From here on a failure must
    // discard it, and encoder_ is set only after begin has succeeded.
    if (!output_.open(settings_.path, error)) return false;
    if (!encoder->begin(output_, picture_.width(), picture_.height(), settings_.fps, error)) {
        if (output_.failed()) error = output_.error();
        output_.discard();
        return false;
    }
    encoder_ = std::move(encoder);
    failed_ = false;
    // Only the address is kept, so the frame buffer must outlive the recording.
    display_ = &display;
    marks_ = TouchMarks();
    started_ = false;
    startTick_ = lastTick_ = 0;
    // Differs from lastTick_ (0), so stop still samples the display when no frame was drawn.
    sampledTick_ = -1;
    pendingSlot_ = -1;
    pictures_ = 0;
    const size_t bytes = size_t(picture_.width()) * size_t(picture_.height()) * 4;
    pending_.assign(bytes, 0);
    next_.assign(bytes, 0);
    lastDisplay_.assign(size_t(display.width()) * size_t(display.height()), 0);
    return true;
}

// Looks at the display and the touch mark for the given slot. While both are unchanged nothing is
// composed, and the pending picture simply lasts longer.
bool VideoRecorder::sample(long slot, std::string& error)
{
    sampledTick_ = lastTick_;
    const TouchMark mark = settings_.touches ? marks_.at(lastTick_, double(tickMicros_) / 1000.0) : TouchMark();
    const size_t displayBytes = lastDisplay_.size() * sizeof(uint16_t);
    const bool changed = pendingSlot_ < 0 || mark != lastMark_ ||
                         std::memcmp(lastDisplay_.data(), display_->pixels(), displayBytes) != 0;
    if (!changed) return true;
    if (pendingSlot_ >= 0 && slot <= pendingSlot_) {
        // A later look at the same frame replaces the picture.
        picture_.compose(*display_, mark, pending_.data());
    } else {
        picture_.compose(*display_, mark, next_.data());
        // The old picture gets its length now: pending since slot 3 with a change at slot 7 makes
        // 4 frames. This must precede the swap, which replaces pending_.
        if (pendingSlot_ >= 0 && !encoder_->add(pending_.data(), slot - pendingSlot_, error)) return false;
        pending_.swap(next_);
        pendingSlot_ = slot;
        ++pictures_;
    }
    std::memcpy(lastDisplay_.data(), display_->pixels(), displayBytes);
    lastMark_ = mark;
    return true;
}

void VideoRecorder::touched(Touch phase, int16_t x, int16_t y)
{
    // The touch is stamped with the tick after the last one drawn.
    if (isRecording()) marks_.touched(phase, x, y, lastTick_ + 1);
}

void VideoRecorder::frameDrawn(const FrameBuffer& fb, long ticks)
{
    if (!isRecording() || &fb != display_) return;
    if (!started_) {
        started_ = true;
        startTick_ = ticks;
    } else if (ticks == lastTick_) {
        return;  // a paused frame
    }
    lastTick_ = ticks;
    const long t = ticks - startTick_;
    // Of 10 ms ticks 0 to 3 at 25 fps, only tick 3 is sampled.
    if (slotOf(t + 1) == slotOf(t)) return;  // a later tick of this frame follows
    std::string error;
    if (!sample(slotOf(t), error)) abandon(error);
}

void VideoRecorder::abandon(const std::string& why)
{
    std::fprintf(stderr, "the recording stopped: %s; %s was removed\n", why.c_str(), output_.path().c_str());
    std::fflush(stderr);
    failed_ = true;
    // The encoder was begun on output_, so it is released before the file is discarded.
    encoder_.reset();
    output_.discard();
}

void VideoRecorder::cancel()
{
    encoder_.reset();
    output_.discard();
}

bool VideoRecorder::stop(std::string& error)
{
    if (!isRecording()) {
        error = "no recording is running";
        return false;
    }
    if (!started_) startTick_ = lastTick_;  // no frame was drawn: the display as it is
    const long t = lastTick_ - startTick_;
    // One past the last slot, so the last picture lasts at least one frame: pending since 5 with
    // the last tick in slot 9 gives 10 - 5 = 5.
    const long end = slotOf(t) + 1;
    bool ok = sampledTick_ == lastTick_ || sample(slotOf(t), error);
    ok = ok && encoder_->add(pending_.data(), end - pendingSlot_, error) && encoder_->end(error);
    encoder_.reset();
    if (ok && output_.close()) return true;
    // If ok still holds, it was close that failed; otherwise the encoder's message stays unless
    // the output itself failed.
    if (ok || output_.failed()) error = output_.error();
    output_.discard();
    failed_ = true;
    error = "the recording failed: " + error + "; " + output_.path() + " was removed";
    return false;
}

}  // namespace kit
