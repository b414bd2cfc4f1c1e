#pragma once
// A button drawn with two bitmaps: released and pressed. It takes the size of
// the released bitmap.
#include "kit/Types.h"
#include "kit/widgets/AbstractButton.h"

namespace kit {

class Button : public AbstractButton {
public:
    virtual void setBitmaps(BitmapId released, BitmapId pressed);
    BitmapId getReleasedBitmap() const { return released_; }
    BitmapId getPressedBitmap() const { return pressedBitmap_; }

    const char* kind() const override { return "Button"; }
    void describe(WidgetInfo& info) const override;
    void draw(const Graphics& g, const Rect& area) const override;

protected:
    // The bitmap shown now.
    virtual BitmapId currentBitmap() const { return pressed_ ? pressedBitmap_ : released_; }

    BitmapId released_ = BITMAP_INVALID;
    BitmapId pressedBitmap_ = BITMAP_INVALID;
};

}  // namespace kit
