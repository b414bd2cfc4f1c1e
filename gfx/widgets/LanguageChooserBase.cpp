#include "widgets/LanguageChooserBase.h"

namespace {

constexpr RadioChooserLayout layout = {
    .name = "languageChooser",
    .panel = {404, 54, 487, 524},
    .title = {462, 66, 417, 29},
    .title_text = 236, // "Choose Language"
    .list = {425, 100, 451, 466},
    .radio_x = 15,
    .label_x = 83,
    .close_x = 391,
    .close_y = 407,
    .close_in_list = true,
};

constexpr RadioChooserRow rows[LanguageChooserBase::language_count] = {
    {12, 12, 237, true, "radioEnglish", "labelEnglish"},          // "EN - English"
    {55, 55, 238, true, "radioItalian", "labelItalian"},          // "IT - Italiano"
    {99, 99, 239, true, "radioFrench", "labelFrench"},            // "FR - Français"
    {143, 143, 240, true, "radioGerman", "labelGerman"},          // "DE - Deutsch"
    {187, 187, 241, true, "radioChinese", "labelChinese"},        // "CN - 汉语"
    {231, 231, 242, false, "radioPortuguese", "labelPortuguese"}, // "PT - Português"
    {275, 275, 363, false, "radioSpanish", "labelSpanish"},       // "ES - Español"
    {319, 319, 362, false, "radioRussian", "labelRussian"},       // "RU - Pусский"
};

} // namespace

LanguageChooserBase::LanguageChooserBase() : RadioChooserBase(layout, rows) {}
