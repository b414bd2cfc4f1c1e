/*
 * Draws an antialiased shape in the painter's colour by turning each pixel's coverage into an
 * alpha and blending it into the frame buffer. A shape supplies its bounds and coverage; draw()
 * asks coverageRow() for one piece of a row at a time.
 */
#include "kit/canvas/CanvasWidget.h"

#include <algorithm>

#include "kit/Blend.h"
#include "kit/PixelKernels.h"

namespace kit {

void CanvasWidget::draw(const Graphics& g, const Rect& area) const {
    if (!painter_) return;
    const uint8_t alpha = mulAlpha(painter_->getAlpha(), getAlpha());
    if (alpha == 0) return;
    // Only the part of the shape inside the widget, the area and the clip.
    const Rect r = getShapeBounds() & area & Rect(0, 0, getWidth(), getHeight()) & g.localClip();
    if (r.isEmpty()) return;
    const uint16_t color = painter_->getColor565();
    FrameBuffer& fb = g.frameBuffer();
    const float scale = float(alpha);
    float coverage[kernels::MAX_ROW];
    uint8_t pixelAlpha[kernels::MAX_ROW + 8];
    for (int y = r.y; y < r.bottom(); ++y) {
        uint16_t* row = fb.row(g.originY() + y) + g.originX();
        // Wide rows are cut into pieces of MAX_ROW pixels, the size of the stack buffers.
        for (int x = r.x; x < r.right(); x += kernels::MAX_ROW) {
            const int n = std::min(kernels::MAX_ROW, r.right() - x);
            // The span is relative to x, and coverage outside it may be unwritten, so it is not
            // read.
            const RowSpan span = coverageRow(y, x, n, coverage);
            const int count = span.to - span.from;
            if (count <= 0) continue;
            const float* c = coverage + span.from;
            // In int, whose conversion from float both SSE2 and WebAssembly SIMD vectorise.
            for (int i = 0; i < count; ++i) {
                const float inside = c[i] < 0.0f ? 0.0f : c[i] > 1.0f ? 1.0f : c[i];
                const int part = int(inside * scale + 0.5f);
                // Full coverage gives exactly alpha; in between it is rounded: alpha 255 at 0.5
                // gives int(127.5 + 0.5) = 128.
                pixelAlpha[i] = uint8_t(c[i] <= 0.0f ? 0 : c[i] >= 1.0f ? int(alpha) : part);
            }
            for (int i = 0; i < 8; ++i) pixelAlpha[count + i] = 0;
            // Pixels left between the span's end and the buffer's right edge.
            const int room = fb.width() - (g.originX() + x + span.to);
            kernels::blendCoverageRow(row + x + span.from, pixelAlpha, count, room, color, 255);
        }
    }
}

// Fallback for shapes without a faster row version: samples each pixel at its centre and reports
// the whole piece as covered.
CanvasWidget::RowSpan CanvasWidget::coverageRow(int y, int x0, int n, float* out) const {
    const float py = float(y) + 0.5f;
    for (int i = 0; i < n; ++i) out[i] = coverage(float(x0 + i) + 0.5f, py);
    return RowSpan{0, n};
}

void CanvasWidget::describe(WidgetInfo& info) const {
    if (!painter_) return;
    info.setColor(painter_->getColor());
    info.addExtra("painter_alpha", long(painter_->getAlpha()));
}

}  // namespace kit
