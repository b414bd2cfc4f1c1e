#pragma once
// GIF through giflib, each picture's palette made by libimagequant. Only the
// rectangle that changed since the previous picture is stored (with its own
// palette); delays are in hundredths of a second, rounded on the running
// time so that they add up to the recording's length.
#include <vector>

#include "kit/video/VideoEncoder.h"

struct GifFileType;

namespace kit {

class GifVideoEncoder : public VideoEncoder {
public:
    ~GifVideoEncoder() override;
    bool begin(VideoOutput& out, int width, int height, int fps, std::string& error) override;
    bool add(const uint8_t* rgba, long frames, std::string& error) override;
    bool end(std::string& error) override;

private:
    // A giflib failure (or the file's) as a message.
    bool failed(const char* what, std::string& error);

    VideoOutput* out_ = nullptr;
    GifFileType* gif_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int fps_ = 25;
    long frame_ = 0;
    std::vector<uint8_t> previous_;  // the picture as shown so far
    std::vector<uint8_t> indices_;   // one changed rectangle, as palette indices
    bool first_ = true;
};

}  // namespace kit
