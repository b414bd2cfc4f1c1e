#pragma once
// A solid-colour painter for canvas widgets: one colour (held as RGB565) and an
// alpha. Widgets keep a pointer to it, so one painter can serve many shapes and
// a change of its colour shows in all of them at their next redraw.
#include <cstdint>

#include "kit/Color.h"

namespace kit {

class PainterRGB565 {
public:
    PainterRGB565() = default;
    explicit PainterRGB565(Color color, uint8_t alpha = 255) {
        setColor(color);
        setAlpha(alpha);
    }

    void setColor(Color color) {
        color_ = color;
        color565_ = color.to565();
    }
    Color getColor() const { return color_; }
    uint16_t getColor565() const { return color565_; }

    void setAlpha(uint8_t alpha) { alpha_ = alpha; }
    uint8_t getAlpha() const { return alpha_; }

private:
    Color color_;
    uint16_t color565_ = 0;
    uint8_t alpha_ = 255;
};

}  // namespace kit
