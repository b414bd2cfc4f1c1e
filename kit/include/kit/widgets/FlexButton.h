#pragma once
// A button put together from optional looks, each with a released and a
// pressed form:
//  - a box with border (fill and border colours, border size),
//  - an icon bitmap at an offset,
//  - a text (typed text with one wildcard) in a rectangle of its own.
// Without any look it is an invisible touch area. Like every button it acts on
// a release inside it.
#include "kit/Callback.h"
#include "kit/Color.h"
#include "kit/Drawable.h"
#include "kit/TypedText.h"
#include "kit/Types.h"

namespace kit {

class FlexButton : public Drawable {
public:
    FlexButton() { setTouchable(true); }

    void setAction(GenericCallback<const FlexButton&>& callback) { action_ = &callback; }
    bool getPressedState() const { return pressed_; }

    void setBoxWithBorderColors(Color fill, Color fillPressed, Color border, Color borderPressed);
    void setBorderSize(int16_t size) { borderSize_ = size < 0 ? 0 : size; }

    void setIconBitmaps(BitmapId released, BitmapId pressed);
    void setIconXY(int16_t x, int16_t y) {
        iconX_ = x;
        iconY_ = y;
    }

    void setText(TypedText t) { text_ = t; }
    TypedText getText() const { return text_; }
    // The text's rectangle (relative); width or height 0: to the button's edge.
    void setTextPosition(int16_t x, int16_t y, int16_t width = 0, int16_t height = 0) {
        textRect_ = Rect(x, y, width, height);
    }
    void setTextColors(Color released, Color pressed) {
        textColor_ = released;
        textColorPressed_ = pressed;
    }
    // The buffer that replaces the text's wildcard (not copied; read at draw time).
    void setWildcardText(const Unicode* buffer) { wildcard_ = buffer; }
    const Unicode* getWildcardText() const { return wildcard_; }

    void handleClickEvent(const ClickEvent& event) override;
    const char* kind() const override { return "FlexButton"; }
    void describe(WidgetInfo& info) const override;
    void draw(const Graphics& g, const Rect& area) const override;

private:
    Rect textBox() const;

    GenericCallback<const FlexButton&>* action_ = nullptr;
    bool pressed_ = false;
    bool hasBox_ = false;
    Color fill_, fillPressed_, border_, borderPressed_;
    int16_t borderSize_ = 0;
    BitmapId iconReleased_ = BITMAP_INVALID;
    BitmapId iconPressed_ = BITMAP_INVALID;
    int16_t iconX_ = 0, iconY_ = 0;
    TypedText text_;
    Rect textRect_;
    Color textColor_, textColorPressed_;
    const Unicode* wildcard_ = nullptr;
};

}  // namespace kit
