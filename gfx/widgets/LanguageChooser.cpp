#include "widgets/LanguageChooser.h"

#include "model/DeviceRecords.h"

LanguageChooser::LanguageChooser()
{
    const int32_t current = texts::is_language(settings.language) ? settings.language : 0;
    for (int i = 0; i < option_count; ++i) radios[i].forceSelected(i == current);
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
    if (texts::is_language(language)) settings.language = language;
}
