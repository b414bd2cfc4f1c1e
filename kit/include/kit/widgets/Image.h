#pragma once
// A bitmap from the bitmap database at the widget's position; the widget takes
// the bitmap's size. Without a bitmap (or with an unknown id) nothing is drawn.
#include "kit/Drawable.h"
#include "kit/Types.h"

namespace kit {

class Image : public Drawable {
public:
    Image() = default;
    explicit Image(BitmapId id) { setBitmap(id); }
    // Sets the bitmap and the widget's size to the bitmap's.
    virtual void setBitmap(BitmapId id);
    BitmapId getBitmap() const { return bitmap_; }

    const char* kind() const override { return "Image"; }
    void describe(WidgetInfo& info) const override { info.addBitmap(bitmap_); }
    void draw(const Graphics& g, const Rect& area) const override;
    // The bitmap's fully opaque rectangle, when the widget is not blended.
    Rect getSolidRect() const override;

protected:
    BitmapId bitmap_ = BITMAP_INVALID;
};

}  // namespace kit
