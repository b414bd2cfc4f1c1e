/*
 * Paints a filled rectangle with a border of even thickness, either as a widget of its own or
 * through drawBoxWithBorder, which other widgets call with their own box and colours. Every piece
 * is cut to the redraw area before it is filled.
 */
#include "kit/widgets/BoxWithBorder.h"

namespace kit {

void BoxWithBorder::drawBoxWithBorder(const Graphics& g, const Rect& box, const Rect& area, Color fill, Color border,
                                      int b, uint8_t alpha) {
    const int w = box.width, h = box.height;
    const Rect inner(box.x + b, box.y + b, w - 2 * b, h - 2 * b);
    g.fillRect(inner & area, fill, alpha);
    if (b <= 0) return;
    // Top and bottom span the full width; the sides fill in between.
    g.fillRect(Rect(box.x, box.y, w, b) & area, border, alpha);
    g.fillRect(Rect(box.x, box.y + h - b, w, b) & area, border, alpha);
    // The sides leave out the rows already painted above and below, so a translucent border is not
    // blended twice at the corners.
    g.fillRect(Rect(box.x, box.y + b, b, h - 2 * b) & area, border, alpha);
    g.fillRect(Rect(box.x + w - b, box.y + b, b, h - 2 * b) & area, border, alpha);
}

void BoxWithBorder::draw(const Graphics& g, const Rect& area) const {
    drawBoxWithBorder(g, Rect(0, 0, getWidth(), getHeight()), area, color_, borderColor_, borderSize_, getAlpha());
}

void BoxWithBorder::describe(WidgetInfo& info) const {
    info.setColor(color_);
    info.addExtraColor("border_color", borderColor_);
    info.addExtra("border_size", long(borderSize_));
}

}  // namespace kit
