#pragma once
// A group of radio buttons of which at most one is selected. Selecting a
// button (by a touch or in code) deselects the others, then runs the
// button's selected action and the group's selected handler with the
// button as the source. deselectAll() leaves the group with none selected.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/widgets/RadioButton.h"

namespace kit {

class RadioButtonGroupBase {
public:
    RadioButtonGroupBase(const RadioButtonGroupBase&) = delete;
    RadioButtonGroupBase& operator=(const RadioButtonGroupBase&) = delete;
    virtual ~RadioButtonGroupBase();

    // Adds a button (ignored when the group is full or has it already).
    void add(RadioButton& button);
    int16_t getNumberOfButtons() const { return count_; }
    RadioButton* getRadioButton(int16_t index) const {
        return (index >= 0 && index < count_) ? buttons_[index] : nullptr;
    }

    void setSelected(RadioButton& button) { button.setSelected(true); }
    // Selects the button at `index`; an index outside the group selects none.
    void setSelected(int16_t index);
    void deselectAll();
    RadioButton* getSelectedRadioButton() const;
    // -1 when none is selected.
    int16_t getSelectedRadioButtonIndex() const;

    void setRadioButtonSelectedHandler(GenericCallback<const AbstractButton&>& handler) { selectedHandler_ = &handler; }
    void setRadioButtonDeselectedHandler(GenericCallback<const AbstractButton&>& handler) {
        deselectedHandler_ = &handler;
    }
    // Applies to every button of the group (also those added later).
    void setDeselectionEnabled(bool enabled);

protected:
    RadioButtonGroupBase(RadioButton** storage, int16_t capacity) : buttons_(storage), capacity_(capacity) {}

private:
    friend class RadioButton;
    // Called by a button that becomes selected: the others are deselected.
    void buttonSelected(RadioButton& button);
    // Called by a button that is destroyed.
    void removeButton(RadioButton& button);

    RadioButton** buttons_;
    int16_t capacity_;
    int16_t count_ = 0;
    bool deselectionEnabled_ = false;
    GenericCallback<const AbstractButton&>* selectedHandler_ = nullptr;
    GenericCallback<const AbstractButton&>* deselectedHandler_ = nullptr;
};

template <int16_t N>
class RadioButtonGroup : public RadioButtonGroupBase {
    static_assert(N > 0, "a radio button group needs room for at least one button");

public:
    RadioButtonGroup() : RadioButtonGroupBase(storage_, N) {}

private:
    RadioButton* storage_[N] = {};
};

}  // namespace kit
