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
        for (int x = r.x; x < r.right(); x += kernels::MAX_ROW) {
            const int n = std::min(kernels::MAX_ROW, r.right() - x);
            coverageRow(y, x, n, coverage);
            for (int i = 0; i < n; ++i) {
                const float c = coverage[i];
                const float inside = c < 0.0f ? 0.0f : c > 1.0f ? 1.0f : c;
                const uint8_t part = uint8_t(inside * scale + 0.5f);
                pixelAlpha[i] = c <= 0.0f ? 0 : c >= 1.0f ? alpha : part;
            }
            for (int i = 0; i < 8; ++i) pixelAlpha[n + i] = 0;
            const int room = fb.width() - (g.originX() + x + n);
            kernels::blendCoverageRow(row + x, pixelAlpha, n, room, color, 255);
        }
    }
}

void CanvasWidget::coverageRow(int y, int x0, int n, float* out) const {
    const float py = float(y) + 0.5f;
    for (int i = 0; i < n; ++i) out[i] = coverage(float(x0 + i) + 0.5f, py);
}

void CanvasWidget::describe(WidgetInfo& info) const {
    if (!painter_) return;
    info.setColor(painter_->getColor());
    info.addExtra("painter_alpha", long(painter_->getAlpha()));
}

}  // namespace kit
