#pragma once
// PNG files of the simulator: screenshots of the display, pictures of the
// whole window, and the skin picture read for the window.
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

class FrameBuffer;

// A picture of 32-bit pixels 0xAARRGGBB, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

// Writes the display as an RGB PNG file, optionally scaled up by an integer
// factor (nearest neighbour). On failure returns false with a one-line reason.
bool saveScreenshot(const FrameBuffer& fb, const std::string& path, std::string& error, int zoom = 1);

// Writes `picture` as an RGBA PNG file. On failure false with a reason.
bool writePng(const std::string& path, const Picture& picture, std::string& error);

// Reads a PNG file. On failure false with a reason.
bool readPng(const std::string& path, Picture& picture, std::string& error);

}  // namespace kit
