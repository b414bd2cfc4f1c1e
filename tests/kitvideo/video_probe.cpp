// video-probe FILE [SCREENSHOT.png | --last OUT.png]: reads a recording back
// and prints its frames, their durations and its size; with a screenshot,
// how far the last frame is from it; with --last, writes the last frame.
// Exit code 1 when the file cannot be read.
#include <cstdio>
#include <string>

#include "VideoDecode.h"
#include "kit/PngFile.h"

int main(int argc, char** argv)
{
    const bool writeLast = argc == 4 && std::string(argv[2]) == "--last";
    if (argc < 2 || argc > 4 || (argc == 4 && !writeLast)) {
        std::fprintf(stderr, "usage: video-probe FILE [SCREENSHOT.png | --last OUT.png]\n");
        return 2;
    }
    const kittest::DecodedVideo v = kittest::decodeVideo(argv[1]);
    if (!v.error.empty()) {
        std::fprintf(stderr, "%s\n", v.error.c_str());
        return 1;
    }
    std::printf("size %dx%d\nframes %d\nms %d\ndurations", v.width, v.height, v.frames(), v.totalMs());
    for (int d : v.durationsMs) std::printf(" %d", d);
    std::printf("\n");
    if (writeLast) {
        kit::Picture last;
        last.width = v.width;
        last.height = v.height;
        for (size_t i = 0; i + 3 < v.last.size(); i += 4) {
            last.argb.push_back(0xFF000000u | uint32_t(v.last[i]) << 16 | uint32_t(v.last[i + 1]) << 8 | v.last[i + 2]);
        }
        std::string error;
        if (!kit::writePng(argv[3], last, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    if (argc == 3) {
        kit::Picture shot;
        std::string error;
        if (!kit::readPng(argv[2], shot, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::vector<uint8_t> rgba;
        for (uint32_t p : shot.argb) rgba.insert(rgba.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255});
        const kittest::PictureDifference d = kittest::comparePictures(v.last, rgba);
        std::printf("largest %d\nmean %.3f\n", d.largest, d.mean);
    }
    return 0;
}
