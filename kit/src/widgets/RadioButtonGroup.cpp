/*
 * Keeps at most one button selected among those added. The group and its buttons point at each
 * other: a button reports its selection through buttonSelected, and the group answers by
 * deselecting the rest. Either side clears the link when it is destroyed, and the group does not
 * own the buttons.
 */
#include "kit/widgets/RadioButtonGroup.h"

namespace kit {

RadioButtonGroupBase::~RadioButtonGroupBase() {
    // The buttons still in the list are alive (a destroyed button leaves it).
    for (int16_t i = 0; i < count_; ++i) buttons_[i]->group_ = nullptr;
}

void RadioButtonGroupBase::add(RadioButton& button) {
    for (int16_t i = 0; i < count_; ++i) {
        if (buttons_[i] == &button) return;
    }
    // A full group ignores the button, which then gets no link to this group.
    if (count_ == capacity_) return;
    buttons_[count_++] = &button;
    button.group_ = this;
    button.setDeselectionEnabled(deselectionEnabled_);
    // A group never holds two selected buttons: a late-added selected one takes over.
    if (button.getSelected()) buttonSelected(button);
}

void RadioButtonGroupBase::setSelected(int16_t index) {
    // An index without a button, such as -1, clears the selection.
    if (RadioButton* b = getRadioButton(index)) b->setSelected(true);
    else deselectAll();
}

void RadioButtonGroupBase::deselectAll() {
    for (int16_t i = 0; i < count_; ++i) {
        // Going through setSelected makes the deselect callbacks run, and only for buttons that
        // were on.
        if (buttons_[i]->getSelected()) buttons_[i]->setSelected(false);
    }
}

RadioButton* RadioButtonGroupBase::getSelectedRadioButton() const {
    const int16_t i = getSelectedRadioButtonIndex();
    return i < 0 ? nullptr : buttons_[i];
}

int16_t RadioButtonGroupBase::getSelectedRadioButtonIndex() const {
    for (int16_t i = 0; i < count_; ++i) {
        if (buttons_[i]->getSelected()) return i;
    }
    return -1;
}

void RadioButtonGroupBase::setDeselectionEnabled(bool enabled) {
    deselectionEnabled_ = enabled;
    for (int16_t i = 0; i < count_; ++i) buttons_[i]->setDeselectionEnabled(enabled);
}

void RadioButtonGroupBase::buttonSelected(RadioButton& button) {
    for (int16_t i = 0; i < count_; ++i) {
        // Passing false takes the branch of RadioButton::setSelected that does not call back here,
        // so this cannot recurse.
        if (buttons_[i] != &button && buttons_[i]->getSelected()) buttons_[i]->setSelected(false);
    }
}

void RadioButtonGroupBase::removeButton(RadioButton& button) {
    for (int16_t i = 0; i < count_; ++i) {
        if (buttons_[i] != &button) continue;
        // Closing the gap keeps the remaining buttons in order, but those behind the removed one
        // move down by one index.
        for (int16_t j = i + 1; j < count_; ++j) buttons_[j - 1] = buttons_[j];
        --count_;
        return;
    }
}

}  // namespace kit
