/*
 * Stores the frame as 16-bit pixels, zero at first, and clips each fill to its bounds, so areas
 * may reach outside.
 */
#include "kit/FrameBuffer.h"

#include <algorithm>

namespace kit {

FrameBuffer::FrameBuffer(int16_t width, int16_t height)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), 0) {}

void FrameBuffer::fill(const Rect& area, uint16_t color565) {
    const Rect r = area & bounds();
    for (int y = r.y; y < r.bottom(); ++y) {
        uint16_t* p = row(y) + r.x;
        std::fill(p, p + r.width, color565);
    }
}

}  // namespace kit
