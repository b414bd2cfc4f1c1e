/*
 * Reads the command-line options for video recording into a VideoSettings and reports bad values
 * as text. The file name's extension chooses the format through one table, which also serves the
 * way back from format to extension. Each option writes its own fields, so the options may come in
 * any order, and a repeated one overrides the earlier value.
 */
#include "kit/video/VideoSettings.h"

#include <cctype>
#include <cstring>

namespace kit {

namespace {

struct FormatName {
    const char* extension;
    VideoFormat format;
};

// Extensions are kept in lower case with their dot, the form in which lowerExtension returns them.
constexpr FormatName FORMATS[] = {
    {".webp", VideoFormat::WebP},
    {".gif", VideoFormat::Gif},
    {".webm", VideoFormat::WebM},
    {".mp4", VideoFormat::Mp4},
};

std::string lowerExtension(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    // A dot before the last separator belongs to a folder: "out.v1/clip" has its dot at 3 and its
    // slash at 6, so it has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    std::string ext = path.substr(dot);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// A whole number lo..hi; false for anything else.
bool parseInt(const char* s, int lo, int hi, int& out)
{
    if (!s || !*s) return false;
    long v = 0;
    for (const char* p = s; *p; ++p) {
        // Testing v before it grows keeps it below hi * 10 + 10, so a long digit string cannot
        // overflow. With hi 50, "5000" reaches 500 and is refused at the fourth digit. Signs and
        // blanks are refused too.
        if (*p < '0' || *p > '9' || v > hi) return false;
        v = v * 10 + (*p - '0');
    }
    if (v < lo || v > hi) return false;
    // Written on success only, so a refused value leaves the setting as it was.
    out = int(v);
    return true;
}

}  // namespace

bool videoFormatOf(const std::string& path, VideoFormat& format, std::string& error)
{
    const std::string ext = lowerExtension(path);
    for (const FormatName& f : FORMATS) {
        if (ext == f.extension) {
            format = f.format;
            return true;
        }
    }
    error = "--record-video needs a file ending in .webp, .gif, .webm or .mp4, not '" + path + "'";
    return false;
}

const char* videoExtension(VideoFormat format)
{
    for (const FormatName& f : FORMATS) {
        if (f.format == format) return f.extension;
    }
    return ".webp";
}

// Returns 0 for an argument that is not a video option, 1 for one taken and -1 for an error. i is
// left on the last argument used, so the caller still has to step past it.
int parseVideoOption(int argc, const char* const* argv, int& i, VideoSettings& settings, std::string& error)
{
    const char* a = argv[i];
    const bool known = !std::strcmp(a, "--record-video") || !std::strcmp(a, "--video-fps") ||
                       !std::strcmp(a, "--video-zoom") || !std::strcmp(a, "--video-skin") ||
                       !std::strcmp(a, "--video-touches");
    if (!known) return 0;
    // The one option without a value, so it is handled before the check for a following argument.
    if (!std::strcmp(a, "--video-skin")) {
        settings.skin = true;
        return 1;
    }
    if (i + 1 >= argc) {
        error = std::string(a) + " needs a value (--help lists the options)";
        return -1;
    }
    const char* v = argv[++i];
    if (!std::strcmp(a, "--record-video")) {
        if (!*v) {
            error = "--record-video needs a file name";
            return -1;
        }
        // The path is stored only once its extension is accepted, so path and format stay in step.
        if (!videoFormatOf(v, settings.format, error)) return -1;
        settings.path = v;
    } else if (!std::strcmp(a, "--video-fps")) {
        if (!parseInt(v, 1, VideoSettings::MAX_FPS, settings.fps)) {
            error = std::string("--video-fps needs frames per second 1..50, not '") + v + "'";
            return -1;
        }
    } else if (!std::strcmp(a, "--video-zoom")) {
        if (!parseInt(v, 1, VideoSettings::MAX_ZOOM, settings.zoom)) {
            error = std::string("--video-zoom needs 1 or 2, not '") + v + "'";
            return -1;
        }
    } else {
        if (!std::strcmp(v, "on")) {
            settings.touches = true;
        } else if (!std::strcmp(v, "off")) {
            settings.touches = false;
        } else {
            error = std::string("--video-touches needs on or off, not '") + v + "'";
            return -1;
        }
    }
    return 1;
}

const char* videoUsage()
{
    return "  --record-video FILE   record the run as a moving picture: .webp (animated WebP), .gif,\n"
           "                        .webm (VP9) or .mp4 (H.264); in the application's time (its ticks),\n"
           "                        a frame only when the display changed\n"
           "  --video-fps N         frames per second of the recording, 1..50 (default 25)\n"
           "  --video-zoom N        scale of the recording, 1 or 2 (default 1)\n"
           "  --video-skin          the skin picture around the display in the recording\n"
           "  --video-touches on|off  mark the touches (a dot where the finger is, a ring on\n"
           "                        release; default on)\n";
}

}  // namespace kit
