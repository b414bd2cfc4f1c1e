/*
 * Fills the part of the widget being redrawn with the stored colour at the current alpha, and
 * reports how much of it is opaque.
 */
#pragma once
// A solid rectangle of one colour, blended with the widget's alpha.
#include "kit/Color.h"
#include "kit/Drawable.h"

namespace kit {

class Box : public Drawable {
public:
    Box() = default;
    Box(int16_t width, int16_t height, Color color, uint8_t alpha = 255) : color_(color) {
        setWidth(width);
        setHeight(height);
        setAlpha(alpha);
    }
    // Only stores the colour; the call itself requests no redraw.
    void setColor(Color c) { color_ = c; }
    Color getColor() const { return color_; }

    const char* kind() const override { return "Box"; }
    void describe(WidgetInfo& info) const override { info.setColor(color_); }
    void draw(const Graphics& g, const Rect& area) const override { g.fillRect(area, color_, getAlpha()); }
    // Relative to the widget: 40 by 20 at alpha 255 gives (0, 0, 40, 20); at 254 the rectangle is
    // empty, because what lies beneath shows through.
    Rect getSolidRect() const override { return getAlpha() == 255 ? Rect(0, 0, getWidth(), getHeight()) : Rect(); }

private:
    Color color_;
};

}  // namespace kit
