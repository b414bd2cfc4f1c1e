#pragma once
// WebM (VP9) and MP4 (H.264) through libavformat and libavcodec. Each
// picture is one frame whose time stamp counts frames of 1/fps seconds, so a
// picture that stays up longer is still one frame (variable frame rate); the
// last one's duration gives the length. The file is written as it goes, on
// one thread, bit-exact (the same run gives the same file).
#include <vector>

#include "kit/video/VideoEncoder.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace kit {

class AvVideoEncoder : public VideoEncoder {
public:
    // `format` is WebM or Mp4.
    explicit AvVideoEncoder(VideoFormat format) : format_(format) {}
    ~AvVideoEncoder() override;
    bool begin(VideoOutput& out, int width, int height, int fps, std::string& error) override;
    bool add(const uint8_t* rgba, long frames, std::string& error) override;
    bool end(std::string& error) override;

private:
    // Sends a frame (null: the end) and writes the packets that come out.
    bool encode(AVFrame* frame, std::string& error);
    bool failed(const char* what, int code, std::string& error);

    VideoFormat format_;
    VideoOutput* out_ = nullptr;
    AVFormatContext* container_ = nullptr;
    AVIOContext* io_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* convert_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    long time_ = 0;                   // frames of the recording so far
    std::vector<int64_t> durations_;  // of the frames sent, by their time stamp's order
    std::vector<int64_t> starts_;     // the time stamps of the frames sent
    bool headerWritten_ = false;
};

}  // namespace kit
