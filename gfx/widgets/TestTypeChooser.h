#pragma once
// Chooses the test type (0 online, 1 online continuous, 2 bottle). A choice
// is reported to the choice action and closes the chooser at once; the close
// button reports the type it was opened with (or the one chosen since).
#include <cstdint>

#include "widgets/TestTypeChooserBase.h"

class TestTypeChooser : public TestTypeChooserBase {
public:
    // Selects the button of `type` as a touch would (reporting the type and
    // hiding the chooser); a type outside 0..2 is ignored.
    void select_type(int32_t type);
    // Shows the chooser with the button of `type` selected as select_type
    // does; `type` is the one it was opened with.
    void show(int32_t type);
    void hide();
    // The type the close button reports; -1 before the first showing or choice.
    int32_t chosen_type() const { return chosen_; }
    // The selected type, or -1 when none is selected.
    int selected() const { return group.getSelectedRadioButtonIndex(); }

protected:
    void optionSelected(int32_t type) override;
    void closeButtonClicked() override;

private:
    int32_t chosen_ = -1;
};
