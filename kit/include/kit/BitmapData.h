#pragma once
// The kit's bitmap format: plain constant data that the bitmap generator
// (tools/bitmapgen) writes as C++ source and the renderer reads.
#include <cstdint>

namespace kit {

enum class BitmapFormat : uint8_t {
    RGB565 = 0,    // uint16_t per pixel, no alpha
    ARGB8888 = 1,  // uint32_t per pixel, 0xAARRGGBB (not premultiplied)
};

struct BitmapData {
    const void* pixels;  // row-major, width * height pixels of `format`
    const void* extra;   // unused, null
    uint16_t width;
    uint16_t height;
    // The largest rectangle of fully opaque pixels, which may be drawn without blending.
    uint16_t solidX;
    uint16_t solidY;
    uint16_t solidWidth;
    uint16_t solidHeight;
    BitmapFormat format;
};

}  // namespace kit
