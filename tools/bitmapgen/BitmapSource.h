#pragma once
// Writes a bitmap database as C++ source in the kit's bitmap format.
#include "RasterImage.h"
#include "SolidRect.h"

#include <string>
#include <vector>

namespace bitmapgen {

enum class PixelFormat { RGB565, ARGB8888 };

struct BitmapEntry {
    int id = 0;
    std::string file;
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::ARGB8888;
};

struct DatabaseOutput {
    std::string name;           // the array of kit::BitmapData, indexed by id
    std::string nameSpace;      // "" for the global namespace
    std::string headerInclude;  // how the source includes its header
};

// 0xAARRGGBB to RGB565, the colour first laid over black by its alpha
// (RGB565 has no alpha), then the high bits of each channel.
uint16_t toRgb565(uint32_t argb);

std::string databaseHeader(const DatabaseOutput& out, size_t count);

// `entries` sorted by id 0 .. n-1, `images` in the same order.
std::string databaseSource(const DatabaseOutput& out, const std::vector<BitmapEntry>& entries,
                           const std::vector<RasterImage>& images);

}  // namespace bitmapgen
