#pragma once
// Reads a recording back with the libraries that wrote it: each frame's
// picture (RGBA, the whole canvas as shown) and how long it is shown.
#include <cstdint>
#include <string>
#include <vector>

namespace kittest {

struct DecodedVideo {
    int width = 0;
    int height = 0;
    std::vector<int> durationsMs;  // of each frame
    std::vector<uint8_t> last;     // the last frame's picture, RGBA
    std::string error;             // empty when the file could be read
    int frames() const { return int(durationsMs.size()); }
    int totalMs() const
    {
        int t = 0;
        for (int d : durationsMs) t += d;
        return t;
    }
};

// By the file's extension: .webp, .gif, .webm or .mp4.
DecodedVideo decodeVideo(const std::string& path);

// The largest and the mean difference of one colour channel between two RGBA
// pictures of the same size (255 when the sizes differ).
struct PictureDifference {
    int largest = 0;
    double mean = 0;
};
PictureDifference comparePictures(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

}  // namespace kittest
