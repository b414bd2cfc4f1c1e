#pragma once
// A radio button: four bitmaps (normal, pressed, selected, selected and
// pressed); it takes the size of the normal one. A click (release inside)
// selects it; selecting it, by a click or by setSelected(true) in code, runs
// its selected action (and its group's handler) every time, even when it was
// selected already. With deselection enabled a click on a selected button
// deselects it instead. In a RadioButtonGroup, selecting one deselects the
// others. The plain button action (setAction) runs after each click.
#include "kit/Callback.h"
#include "kit/Types.h"
#include "kit/widgets/AbstractButton.h"

namespace kit {

class RadioButtonGroupBase;

class RadioButton : public AbstractButton {
public:
    ~RadioButton() override;

    void setBitmaps(BitmapId normal, BitmapId pressed, BitmapId selected, BitmapId selectedPressed);
    BitmapId getCurrentBitmap() const;

    // Selects (with the selected action) or deselects (with the deselected action).
    void setSelected(bool selected);
    bool getSelected() const { return selected_; }
    // Sets the state without any action or group change.
    void forceSelected(bool selected);

    void setSelectedAction(GenericCallback<const AbstractButton&>& callback) { selectedAction_ = &callback; }
    void setDeselectedAction(GenericCallback<const AbstractButton&>& callback) { deselectedAction_ = &callback; }
    void setDeselectionEnabled(bool enabled) { deselectionEnabled_ = enabled; }
    bool getDeselectionEnabled() const { return deselectionEnabled_; }

    const char* kind() const override { return "RadioButton"; }
    void describe(WidgetInfo& info) const override;
    void draw(const Graphics& g, const Rect& area) const override;

protected:
    void executeAction() override;

private:
    friend class RadioButtonGroupBase;

    BitmapId normal_ = BITMAP_INVALID;
    BitmapId pressedBitmap_ = BITMAP_INVALID;
    BitmapId selectedBitmap_ = BITMAP_INVALID;
    BitmapId selectedPressedBitmap_ = BITMAP_INVALID;
    bool selected_ = false;
    bool deselectionEnabled_ = false;
    RadioButtonGroupBase* group_ = nullptr;
    GenericCallback<const AbstractButton&>* selectedAction_ = nullptr;
    GenericCallback<const AbstractButton&>* deselectedAction_ = nullptr;
};

}  // namespace kit
