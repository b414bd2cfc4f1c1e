#pragma once
// Chooses the text language (0..7). A selection is reported to the choice
// action at once and the chooser stays open; the settings screen applies the
// language once it is stored. Only English, Italian, French, German and
// Chinese are offered; a language set by other means that is not offered
// shows no selected button.
#include <cstdint>

#include "widgets/LanguageChooserBase.h"

class LanguageChooser : public LanguageChooserBase {
public:
    // Selects the button of `language` (English for a number outside 0..7)
    // without reporting it.
    void select_language(int32_t language);
    void show();
    void hide();
    // The selected language, or -1 when none is selected.
    int selected() const { return group.getSelectedRadioButtonIndex(); }

protected:
    void optionSelected(int32_t language) override { report_choice(language); }
    void closeButtonClicked() override { hide(); }
};
