/*
 * Turns touch events into button actions and draws the button variants. AbstractButton tracks
 * pressed_ and calls executeAction on a valid release; ToggleButton extends that step, while the
 * label and icon variants first let Button paint the background and then draw on top. Each
 * describe method likewise adds its own fields after those of Button.
 */
#include "kit/BitmapDatabase.h"
#include "kit/TextLayout.h"
#include "kit/widgets/AbstractButton.h"
#include "kit/widgets/Button.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/ButtonWithLabel.h"
#include "kit/widgets/ToggleButton.h"

namespace kit {

void AbstractButton::handleClickEvent(const ClickEvent& event) {
    switch (event.getType()) {
    case ClickEvent::PRESSED:
        pressed_ = true;
        invalidate();
        break;
    case ClickEvent::RELEASED: {
        // The old state is kept before clearing, so a release that follows a cancel, or that had
        // no press, runs nothing.
        const bool wasPressed = pressed_;
        pressed_ = false;
        invalidate();
        // Sliding off the button before letting go repaints it but skips the action. The action
        // comes last, so its callback already sees the button as released.
        if (wasPressed && Rect(0, 0, getWidth(), getHeight()).contains(event.getX(), event.getY())) executeAction();
        break;
    }
    case ClickEvent::CANCEL:
        pressed_ = false;
        invalidate();
        break;
    }
}

void AbstractButton::executeAction() {
    if (action_ && action_->isValid()) action_->execute(*this);
}

void Button::setBitmaps(BitmapId released, BitmapId pressed) {
    released_ = released;
    pressedBitmap_ = pressed;
    // The button takes the size of the released bitmap; if the id yields no bitmap, the former
    // size stays.
    if (const BitmapData* bm = BitmapDatabase::bitmap(released)) {
        setWidth(int16_t(bm->width));
        setHeight(int16_t(bm->height));
    }
}

void Button::draw(const Graphics& g, const Rect&) const {
    if (const BitmapData* bm = BitmapDatabase::bitmap(currentBitmap())) g.drawBitmap(*bm, 0, 0, getAlpha());
}

void Button::describe(WidgetInfo& info) const {
    info.addBitmap(released_);
    info.addBitmap(pressedBitmap_);
    info.addExtra("pressed", pressed_);
}

void ToggleButton::executeAction() {
    // The state flips before the base class runs the action, so a callback that reads it gets the
    // new value.
    on_ = !on_;
    invalidate();
    AbstractButton::executeAction();
}

void ToggleButton::describe(WidgetInfo& info) const {
    Button::describe(info);
    info.addExtra("state", on_);
}

void ButtonWithLabel::draw(const Graphics& g, const Rect& area) const {
    Button::draw(g, area);
    const FontData* font = label_.getFont();
    if (!font) return;
    const TextIterator text(label_.getText());
    const TextExtent e = measureText(*font, text);
    const bool rotated = rotation_ == TextRotation::Rotate270;
    // The block of lines is centred on the button; each line is centred in it.
    Rect box;
    // Rotated lines stack along the x axis, so the measured height becomes the box width. A 100
    // pixel wide button with text 20 high gets a box at x 40, 20 wide, over the full button
    // height.
    if (rotated) box = Rect((getWidth() - e.height) / 2, 0, e.height, getHeight());
    else box = Rect(0, (getHeight() - e.height) / 2, getWidth(), e.height);
    TextLayoutOptions opt;
    opt.alignment = Alignment::Center;
    opt.rotation = rotation_;
    drawText(g, box, *font, text, opt, pressed_ ? colorPressed_ : color_, getAlpha());
}

void ButtonWithLabel::describe(WidgetInfo& info) const {
    Button::describe(info);
    info.setColor(color_);
    info.addExtraColor("color_pressed", colorPressed_);
    info.setTextId(label_.getId());
    info.hasText = true;
    flattenText(TextIterator(label_.getText()), info.text, WidgetInfo::MAX_TEXT);
}

void ButtonWithIcon::draw(const Graphics& g, const Rect& area) const {
    Button::draw(g, area);
    if (const BitmapData* bm = BitmapDatabase::bitmap(getCurrentIconBitmap()))
        g.drawBitmap(*bm, iconX_, iconY_, getAlpha());
}

void ButtonWithIcon::describe(WidgetInfo& info) const {
    Button::describe(info);
    info.addBitmap(iconReleased_);
    info.addBitmap(iconPressed_);
    info.addExtra("icon_x", long(iconX_));
    info.addExtra("icon_y", long(iconY_));
}

}  // namespace kit
