#pragma once
// Chooses a reporting format (0..9) for a bound 32-bit value: a selection
// writes the value at once and the chooser stays open until its close
// button. The client sees the change through the Model's change detection
// when the value is one of the settings.
#include <cstdint>

#include "widgets/ReportingFormatChooserBase.h"

class ReportingFormatChooser : public ReportingFormatChooserBase {
public:
    // Binds the chooser to `value` (null: to nothing), shows it and selects
    // the button of the value (a value outside 0..9 selects none).
    void show_for(int32_t* value);
    void hide();
    // The selected format, or -1 when none is selected.
    int selected() const { return group.getSelectedRadioButtonIndex(); }

protected:
    void optionSelected(int32_t value) override;
    void closeButtonClicked() override { hide(); }

private:
    int32_t* value_ = nullptr;
};
