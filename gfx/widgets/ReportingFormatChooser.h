#pragma once
// Chooses a reporting format (0..9): a selection is reported to the choice
// action at once and the chooser stays open until its close button.
#include <cstdint>

#include "widgets/ReportingFormatChooserBase.h"

class ReportingFormatChooser : public ReportingFormatChooserBase {
public:
    // Shows the chooser with the button of `format` selected (a value
    // outside 0..9 selects none), reporting nothing.
    void show(int32_t format);
    void hide();
    // The selected format, or -1 when none is selected.
    int selected() const { return group.getSelectedRadioButtonIndex(); }

protected:
    void optionSelected(int32_t format) override { report_choice(format); }
    void closeButtonClicked() override { hide(); }
};
