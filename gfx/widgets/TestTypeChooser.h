#pragma once
// Chooses the test type (settings.test_type: 0 online, 1 online continuous,
// 2 bottle). A choice writes the setting and closes the chooser at once; the
// close button writes the type it was opened with (unchanged if nothing new
// was chosen).
#include <cstdint>

#include "widgets/TestTypeChooserBase.h"

class TestTypeChooser : public TestTypeChooserBase {
public:
    // Takes the type of the settings as the one it was opened with.
    TestTypeChooser();

    // Selects the button of `type` as a touch would (writing the setting and
    // hiding the chooser); a type outside 0..2 is ignored.
    void select_type(int32_t type);
    // Shows the chooser with the button of the settings' type selected; that
    // type is the one it was opened with.
    void show();
    void hide();
    int32_t chosen_type() const { return chosen_; }
    // The selected type, or -1 when none is selected.
    int selected() const { return group.getSelectedRadioButtonIndex(); }

protected:
    void optionSelected(int32_t type) override;
    void closeButtonClicked() override;

private:
    int32_t chosen_;
};
