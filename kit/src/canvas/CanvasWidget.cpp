/*
 * Paints a shape pixel by pixel: the subclass supplies its bounds and the coverage at a point, and
 * draw blends the painter's colour by that coverage. Without a painter nothing is drawn or
 * described.
 */
#include "kit/canvas/CanvasWidget.h"

#include "kit/Blend.h"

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
    for (int y = r.y; y < r.bottom(); ++y) {
        uint16_t* row = fb.row(g.originY() + y) + g.originX();
        const float py = float(y) + 0.5f;
        for (int x = r.x; x < r.right(); ++x) {
            const float c = coverage(float(x) + 0.5f, py);
            if (c <= 0.0f) continue;
            // Rounds to the nearest step: coverage 0.25 at alpha 255 gives 63.75 + 0.5, so 64. A
            // result of 0 leaves the pixel untouched.
            const uint8_t a = c >= 1.0f ? alpha : uint8_t(c * scale + 0.5f);
            if (a == 255) row[x] = color;
            else if (a != 0) row[x] = blend565(color, row[x], a);
        }
    }
}

void CanvasWidget::describe(WidgetInfo& info) const {
    if (!painter_) return;
    info.setColor(painter_->getColor());
    info.addExtra("painter_alpha", long(painter_->getAlpha()));
}

}  // namespace kit
