#pragma once
// A rectangle filled with one colour inside a border of another colour.
#include "kit/Color.h"
#include "kit/Drawable.h"

namespace kit {

class BoxWithBorder : public Drawable {
public:
    void setColor(Color c) { color_ = c; }
    Color getColor() const { return color_; }
    void setBorderColor(Color c) { borderColor_ = c; }
    Color getBorderColor() const { return borderColor_; }
    void setBorderSize(int16_t size) { borderSize_ = size < 0 ? 0 : size; }
    int16_t getBorderSize() const { return borderSize_; }

    const char* kind() const override { return "BoxWithBorder"; }
    void describe(WidgetInfo& info) const override;
    void draw(const Graphics& g, const Rect& area) const override;
    // The border and the inside together cover the whole box.
    Rect getSolidRect() const override { return getAlpha() == 255 ? Rect(0, 0, getWidth(), getHeight()) : Rect(); }

    // Draws a box with border in `box` (relative to g): shared with the flex button.
    static void drawBoxWithBorder(const Graphics& g, const Rect& box, const Rect& area, Color fill, Color border,
                                  int borderSize, uint8_t alpha);

private:
    Color color_;
    Color borderColor_;
    int16_t borderSize_ = 0;
};

}  // namespace kit
