#pragma once
// What a video recording of the display is asked to be: the file (its
// extension names the format), the frame rate, the scale, the skin around
// the display and the touch marks. Read from the command line:
//   --record-video FILE   .webp (animated WebP), .gif, .webm (VP9), .mp4 (H.264)
//   --video-fps N         frames per second of the recording's own time, 1..50 (default 25)
//   --video-zoom N        1 or 2 (nearest neighbour)
//   --video-skin          the skin picture around the display
//   --video-touches on|off  a soft dot where the finger is and a ring on release (default on)
#include <string>

namespace kit {

enum class VideoFormat { WebP, Gif, WebM, Mp4 };

struct VideoSettings {
    static constexpr int MAX_FPS = 50;  // one frame per 20 ms: finer gives nothing new
    static constexpr int MAX_ZOOM = 2;

    std::string path;  // empty: no recording at start
    int fps = 25;
    int zoom = 1;
    bool skin = false;
    bool touches = true;
    VideoFormat format = VideoFormat::WebP;  // the format of `path`, or of the window's recordings
};

// The format named by the extension of `path` (case-insensitive). False,
// with a one-line reason in `error`, for an extension that names none.
bool videoFormatOf(const std::string& path, VideoFormat& format, std::string& error);
// The extension of a format, with its dot (".webp").
const char* videoExtension(VideoFormat format);

// The option at argv[i], when it is one of the recording's: consumes its
// value (i moves on) and returns 1, or -1 with a one-line reason in `error`
// for a bad value; 0 when argv[i] is no recording option.
int parseVideoOption(int argc, const char* const* argv, int& i, VideoSettings& settings, std::string& error);
// The lines of --help for these options.
const char* videoUsage();

}  // namespace kit
