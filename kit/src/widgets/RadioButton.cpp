/*
 * Implements a button that holds a selected state besides the pressed one and picks one of four
 * bitmaps from the two. A click goes through setSelected, which stores the state, lets the group
 * deselect the other buttons and then runs the callbacks.
 */
#include "kit/widgets/RadioButton.h"

#include "kit/BitmapDatabase.h"
#include "kit/widgets/RadioButtonGroup.h"

namespace kit {

RadioButton::~RadioButton() {
    // The group holds plain pointers, so a dying button must leave it first.
    if (group_) group_->removeButton(*this);
}

void RadioButton::setBitmaps(BitmapId normal, BitmapId pressed, BitmapId selected, BitmapId selectedPressed) {
    normal_ = normal;
    pressedBitmap_ = pressed;
    selectedBitmap_ = selected;
    selectedPressedBitmap_ = selectedPressed;
    if (const BitmapData* bm = BitmapDatabase::bitmap(normal)) {
        setWidth(int16_t(bm->width));
        setHeight(int16_t(bm->height));
    }
}

BitmapId RadioButton::getCurrentBitmap() const {
    if (selected_) return pressed_ ? selectedPressedBitmap_ : selectedBitmap_;
    return pressed_ ? pressedBitmap_ : normal_;
}

void RadioButton::forceSelected(bool selected) {
    // An unchanged state needs no repaint. This return does not end setSelected, whose callbacks
    // run even when the state was already set.
    if (selected_ == selected) return;
    selected_ = selected;
    invalidate();
}

void RadioButton::setSelected(bool selected) {
    forceSelected(selected);
    if (selected) {
        // The others are deselected first, so their deselect callbacks run before this button's
        // select callbacks. Its own state is already set by then.
        if (group_) group_->buttonSelected(*this);
        if (selectedAction_ && selectedAction_->isValid()) selectedAction_->execute(*this);
        if (group_ && group_->selectedHandler_ && group_->selectedHandler_->isValid()) {
            group_->selectedHandler_->execute(*this);
        }
    } else {
        if (deselectedAction_ && deselectedAction_->isValid()) deselectedAction_->execute(*this);
        if (group_ && group_->deselectedHandler_ && group_->deselectedHandler_->isValid()) {
            group_->deselectedHandler_->execute(*this);
        }
    }
}

void RadioButton::executeAction() {
    // A selected button turns off only if deselection is enabled. Otherwise a click on it passes
    // true again: it stays selected and the select callbacks run once more.
    setSelected(!(selected_ && deselectionEnabled_));
    AbstractButton::executeAction();
}

void RadioButton::draw(const Graphics& g, const Rect&) const {
    if (const BitmapData* bm = BitmapDatabase::bitmap(getCurrentBitmap())) g.drawBitmap(*bm, 0, 0, getAlpha());
}

void RadioButton::describe(WidgetInfo& info) const {
    info.addBitmap(normal_);
    info.addBitmap(pressedBitmap_);
    info.addBitmap(selectedBitmap_);
    info.addBitmap(selectedPressedBitmap_);
    info.addExtra("selected", selected_);
    info.addExtra("pressed", pressed_);
}

}  // namespace kit
