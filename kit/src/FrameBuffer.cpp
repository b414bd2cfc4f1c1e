/*
 * Holds zero-initialised 16-bit pixels row by row and fills rectangles in them, clipped first so
 * that no row is written outside the buffer.
 */
#include "kit/FrameBuffer.h"

#include "kit/PixelKernels.h"

namespace kit {

FrameBuffer::FrameBuffer(int16_t width, int16_t height)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), 0) {}

void FrameBuffer::fill(const Rect& area, uint16_t color565) {
    const Rect r = area & bounds();
    for (int y = r.y; y < r.bottom(); ++y) {
        kernels::fillSpan(row(y) + r.x, r.width, color565);
    }
}

}  // namespace kit
