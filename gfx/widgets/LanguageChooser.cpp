/*
 * Selects a language's button without reporting it, with English for an unknown number, and shows
 * or hides the chooser.
 */
#include "widgets/LanguageChooser.h"

void LanguageChooser::select_language(int32_t language)
{
    const int32_t current = texts::is_language(language) ? language : 0;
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
