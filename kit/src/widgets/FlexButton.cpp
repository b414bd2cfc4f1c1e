/*
 * Combines an optional bordered box, an icon and a text in one button, each with a released and a
 * pressed look. Click events change pressed_ and invalidate the widget, and the next draw picks
 * the matching colours and bitmap. The action runs only when a press is released inside the
 * bounds.
 */
#include "kit/widgets/FlexButton.h"

#include "kit/BitmapDatabase.h"
#include "kit/TextLayout.h"
#include "kit/widgets/BoxWithBorder.h"

namespace kit {

void FlexButton::setBoxWithBorderColors(Color fill, Color fillPressed, Color border, Color borderPressed) {
    // Setting the colours is also what switches the box on, both for draw and for describe.
    hasBox_ = true;
    fill_ = fill;
    fillPressed_ = fillPressed;
    border_ = border;
    borderPressed_ = borderPressed;
}

void FlexButton::setIconBitmaps(BitmapId released, BitmapId pressed) {
    iconReleased_ = released;
    iconPressed_ = pressed;
}

void FlexButton::handleClickEvent(const ClickEvent& event) {
    switch (event.getType()) {
    case ClickEvent::PRESSED:
        pressed_ = true;
        invalidate();
        break;
    case ClickEvent::RELEASED: {
        const bool wasPressed = pressed_;
        pressed_ = false;
        invalidate();
        // pressed_ is already false here, so the callback finds the button in its released state.
        // Both the action pointer and its validity are checked, since a button may have no action.
        if (wasPressed && Rect(0, 0, getWidth(), getHeight()).contains(event.getX(), event.getY()) && action_ &&
            action_->isValid()) {
            action_->execute(*this);
        }
        break;
    }
    case ClickEvent::CANCEL:
        pressed_ = false;
        invalidate();
        break;
    }
}

// A text width or height of 0 or less means the rest of the widget from the text origin. In a
// button 120 wide, x 10 and width 0 give a box 110 wide, which follows later size changes because
// it is worked out at each call.
Rect FlexButton::textBox() const {
    return Rect(textRect_.x, textRect_.y, textRect_.width > 0 ? textRect_.width : getWidth() - textRect_.x,
                textRect_.height > 0 ? textRect_.height : getHeight() - textRect_.y);
}

void FlexButton::draw(const Graphics& g, const Rect& area) const {
    const uint8_t alpha = getAlpha();
    // Painting order sets the stacking: the box lies at the bottom, the icon above it and the text
    // on top.
    if (hasBox_) {
        BoxWithBorder::drawBoxWithBorder(g, Rect(0, 0, getWidth(), getHeight()), area, pressed_ ? fillPressed_ : fill_,
                                         pressed_ ? borderPressed_ : border_, borderSize_, alpha);
    }
    if (const BitmapData* bm = BitmapDatabase::bitmap(pressed_ ? iconPressed_ : iconReleased_)) {
        g.drawBitmap(*bm, iconX_, iconY_, alpha);
    }
    if (const FontData* font = text_.getFont()) {
        TextLayoutOptions opt;
        opt.alignment = text_.getAlignment();
        drawText(g, textBox(), *font, TextIterator(text_.getText(), wildcard_), opt,
                 pressed_ ? textColorPressed_ : textColor_, alpha);
    }
}

void FlexButton::describe(WidgetInfo& info) const {
    if (hasBox_) {
        info.setColor(fill_);
        info.addExtraColor("color_pressed", fillPressed_);
        info.addExtraColor("border_color", border_);
        info.addExtraColor("border_color_pressed", borderPressed_);
        info.addExtra("border_size", long(borderSize_));
    }
    info.addBitmap(iconReleased_);
    info.addBitmap(iconPressed_);
    if (text_.getId() != TYPED_TEXT_INVALID) {
        info.setTextId(text_.getId());
        info.hasText = true;
        // The same wildcard as in draw is passed, so the reported text matches what is shown.
        flattenText(TextIterator(text_.getText(), wildcard_), info.text, WidgetInfo::MAX_TEXT);
    }
    info.addExtra("pressed", pressed_);
}

}  // namespace kit
