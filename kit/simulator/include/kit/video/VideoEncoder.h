#pragma once
// One format's encoder of a recording: takes whole pictures with how long
// each is shown, and writes the file through a VideoOutput. A build without
// the encoder libraries (Windows, the browser) has none.
#include <cstdint>
#include <memory>
#include <string>

#include "kit/video/VideoSettings.h"

namespace kit {

class VideoOutput;

class VideoEncoder {
public:
    virtual ~VideoEncoder() = default;
    // Starts a recording of width x height pictures (both even) whose time
    // runs in frames of 1/fps seconds. False with a one-line reason.
    virtual bool begin(VideoOutput& out, int width, int height, int fps, std::string& error) = 0;
    // One picture (RGBA, 4 bytes a pixel, row by row, opaque), shown for
    // `frames` frames (1 or more) after the previous one.
    virtual bool add(const uint8_t* rgba, long frames, std::string& error) = 0;
    // Writes what is left; then the file is complete.
    virtual bool end(std::string& error) = 0;
};

// The encoder of a format; null when this build has none.
std::unique_ptr<VideoEncoder> createVideoEncoder(VideoFormat format);
// Whether this build can record videos at all.
bool videoEncodersAvailable();

}  // namespace kit
