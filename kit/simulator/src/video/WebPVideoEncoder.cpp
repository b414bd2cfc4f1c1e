/*
 * Turns a run of RGBA pictures into one looping animation held by libwebp, then hands the finished
 * bytes to the output in a single write. A successful begin must come first, since add and end use
 * the encoder it creates. frame_ counts the frames so far; each picture is stamped with that count
 * before its own frames are added, so it lasts until the next stamp.
 */
#include "WebPVideoEncoder.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include "kit/video/VideoOutput.h"

namespace kit {

WebPVideoEncoder::~WebPVideoEncoder()
{
    if (encoder_) WebPAnimEncoderDelete(encoder_);
}

// Rounds the running time to the nearest millisecond, so errors do not pile up: at 30 fps frames
// 1, 2 and 3 start at 33, 67 and 100.
int WebPVideoEncoder::timestampOf(long frame) const { return int((int64_t(frame) * 1000 + fps_ / 2) / fps_); }

bool WebPVideoEncoder::begin(VideoOutput& out, int width, int height, int fps, std::string& error)
{
    out_ = &out;
    width_ = width;
    height_ = height;
    fps_ = fps;
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) {
        error = "the WebP library does not match its headers";
        return false;
    }
    options.anim_params.loop_count = 0;  // loops for ever
    options.anim_params.bgcolor = 0xFF000000u;
    options.allow_mixed = 0;
    encoder_ = WebPAnimEncoderNew(width, height, &options);
    if (!encoder_) {
        error = "cannot start the WebP encoder";
        return false;
    }
    return true;
}

bool WebPVideoEncoder::add(const uint8_t* rgba, long frames, std::string& error)
{
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, 1) || !WebPPictureInit(&picture)) {
        error = "the WebP library does not match its headers";
        return false;
    }
    config.thread_level = 0;  // one thread: the same file on every run
    // Lossless coding needs ARGB samples; otherwise the import would convert to YUV and lose
    // colour.
    picture.use_argb = 1;
    picture.width = width_;
    picture.height = height_;
    bool ok = WebPPictureImportRGBA(&picture, rgba, width_ * 4) &&
              WebPAnimEncoderAdd(encoder_, &picture, timestampOf(frame_), &config);
    WebPPictureFree(&picture);
    if (!ok) {
        error = std::string("the WebP encoder failed: ") + WebPAnimEncoderGetError(encoder_);
        return false;
    }
    frame_ += frames;
    return true;
}

bool WebPVideoEncoder::end(std::string& error)
{
    // The end time gives the last picture its duration.
    if (!WebPAnimEncoderAdd(encoder_, nullptr, timestampOf(frame_), nullptr)) {
        error = std::string("the WebP encoder failed: ") + WebPAnimEncoderGetError(encoder_);
        return false;
    }
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAssemble(encoder_, &data)) {
        error = std::string("the WebP encoder failed: ") + WebPAnimEncoderGetError(encoder_);
        return false;
    }
    // The bytes belong to data, so they are written before it is cleared.
    const bool written = out_->write(data.bytes, data.size);
    WebPDataClear(&data);
    if (!written) {
        error = out_->error();
        return false;
    }
    return true;
}

}  // namespace kit
