#pragma once
// A bitmap repeated over the widget's whole area, starting `offset` pixels
// into the bitmap.
#include "kit/widgets/Image.h"

namespace kit {

class TiledImage : public Image {
public:
    void setOffset(int16_t x, int16_t y);
    int16_t getOffsetX() const { return offsetX_; }
    int16_t getOffsetY() const { return offsetY_; }

    const char* kind() const override { return "TiledImage"; }
    void describe(WidgetInfo& info) const override;
    void draw(const Graphics& g, const Rect& area) const override;
    // The whole area when the bitmap is fully opaque and the widget not blended.
    Rect getSolidRect() const override;

private:
    int16_t offsetX_ = 0;
    int16_t offsetY_ = 0;
};

}  // namespace kit
