#pragma once
// Animated WebP through libwebp's animation encoder, lossless: sharp text,
// and only the changed part of each picture is stored. The file is written
// when the recording ends.
#include "kit/video/VideoEncoder.h"

struct WebPAnimEncoder;

namespace kit {

class WebPVideoEncoder : public VideoEncoder {
public:
    ~WebPVideoEncoder() override;
    bool begin(VideoOutput& out, int width, int height, int fps, std::string& error) override;
    bool add(const uint8_t* rgba, long frames, std::string& error) override;
    bool end(std::string& error) override;

private:
    // The time in milliseconds at which frame number `frame` starts.
    int timestampOf(long frame) const;

    VideoOutput* out_ = nullptr;
    WebPAnimEncoder* encoder_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int fps_ = 25;
    long frame_ = 0;  // frames of the recording so far
};

}  // namespace kit
