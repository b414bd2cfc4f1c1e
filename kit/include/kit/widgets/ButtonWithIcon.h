#pragma once
// A button with an icon bitmap (released and pressed) drawn over it at an offset.
#include "kit/widgets/Button.h"

namespace kit {

class ButtonWithIcon : public Button {
public:
    void setIconBitmaps(BitmapId released, BitmapId pressed) {
        iconReleased_ = released;
        iconPressed_ = pressed;
    }
    BitmapId getCurrentIconBitmap() const { return pressed_ ? iconPressed_ : iconReleased_; }
    void setIconXY(int16_t x, int16_t y) {
        iconX_ = x;
        iconY_ = y;
    }
    int16_t getIconX() const { return iconX_; }
    int16_t getIconY() const { return iconY_; }

    const char* kind() const override { return "ButtonWithIcon"; }
    void describe(WidgetInfo& info) const override;
    void draw(const Graphics& g, const Rect& area) const override;

private:
    BitmapId iconReleased_ = BITMAP_INVALID;
    BitmapId iconPressed_ = BITMAP_INVALID;
    int16_t iconX_ = 0;
    int16_t iconY_ = 0;
};

}  // namespace kit
