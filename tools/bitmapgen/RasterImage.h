#pragma once
// A picture in memory: straight (not premultiplied) 0xAARRGGBB pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace bitmapgen {

struct RasterImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // row-major

    uint8_t alphaAt(int x, int y) const
    {
        return static_cast<uint8_t>(pixels[static_cast<size_t>(y) * width + x] >> 24);
    }
};

// Renders the SVG file into a width x height picture (the drawing's own
// aspect rule decides how it fills that box). Throws genutil::GenError.
RasterImage rasterizeSvg(const std::string& path, int width, int height);

// Reads a PNG file, which must be width x height. Throws genutil::GenError.
RasterImage readPng(const std::string& path, int width, int height);

// Reads an .svg or .png file at the given size.
RasterImage loadPicture(const std::string& path, int width, int height);

// Writes the picture as an RGBA PNG file. Throws genutil::GenError.
void writePng(const std::string& path, const RasterImage& image);

}  // namespace bitmapgen
