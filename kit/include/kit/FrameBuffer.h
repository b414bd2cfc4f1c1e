#pragma once
// The display memory: width x height pixels of RGB565, row-major, no padding.
#include <cstdint>
#include <vector>

#include "kit/Rect.h"

namespace kit {

class FrameBuffer {
public:
    FrameBuffer(int16_t width, int16_t height);

    int16_t width() const { return width_; }
    int16_t height() const { return height_; }
    Rect bounds() const { return Rect(0, 0, width_, height_); }
    // Pixels per row.
    int stride() const { return width_; }

    uint16_t* pixels() { return pixels_.data(); }
    const uint16_t* pixels() const { return pixels_.data(); }
    uint16_t* row(int y) { return pixels_.data() + size_t(y) * width_; }
    const uint16_t* row(int y) const { return pixels_.data() + size_t(y) * width_; }
    uint16_t pixel(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
    void setPixel(int x, int y, uint16_t v) { pixels_[size_t(y) * width_ + x] = v; }

    // Fills the part of `area` inside the buffer with one colour.
    void fill(const Rect& area, uint16_t color565);

private:
    int16_t width_;
    int16_t height_;
    std::vector<uint16_t> pixels_;
};

}  // namespace kit
