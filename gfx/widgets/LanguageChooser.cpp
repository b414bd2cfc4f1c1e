#include "widgets/LanguageChooser.h"

#include "model/DeviceRecords.h"

LanguageChooser::LanguageChooser()
{
    const int32_t current = (settings.language >= 1 && settings.language < language_count) ? settings.language : 0;
    for (int i = 0; i < language_count; ++i) radios[i].forceSelected(i == current);
}

void LanguageChooser::show()
{
    setVisible(true);
    invalidate();
}

void LanguageChooser::hide()
{
    invalidate();
    setVisible(false);
}

void LanguageChooser::optionSelected(int32_t language)
{
    if (language >= 0 && language < language_count) settings.language = language;
}
