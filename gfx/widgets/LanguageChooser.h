#pragma once
// Chooses the text language (settings.language). A selection writes the
// setting at once and the chooser stays open; the Model reports the change
// and the settings screen applies the language. Only English, Italian,
// French, German and Chinese are offered; a language set by other means
// that is not offered shows no selected button.
#include <cstdint>

#include "widgets/LanguageChooserBase.h"

class LanguageChooser : public LanguageChooserBase {
public:
    // Selects the button of the current language (English for a number
    // outside 0..7) without writing the setting.
    LanguageChooser();

    void show();
    void hide();
    // The selected language, or -1 when none is selected.
    int selected() const { return group.getSelectedRadioButtonIndex(); }

protected:
    void optionSelected(int32_t language) override;
    void closeButtonClicked() override { hide(); }
};
