/*
 * Holds the language chooser's positions and rows as constants and hands both to the shared radio
 * chooser, which builds the widgets from them.
 */
#include "widgets/LanguageChooserBase.h"
#include "texts/TextIds.h"

namespace {

// With close_in_list set, the close button's position counts from the list's corner: 425 + 391 =
// 816 and 100 + 407 = 507 on the display.
constexpr RadioChooserLayout layout = {
    .name = "languageChooser",
    .panel = {404, 54, 487, 524},
    .title = {462, 66, 417, 29},
    .title_text = TextId::language_chooser_title,
    .list = {425, 100, 451, 466},
    .radio_x = 15,
    .label_x = 83,
    .close_x = 391,
    .close_y = 407,
    .close_in_list = true,
};

// A row's index is the language number reported for it, so the order must stay.
constexpr RadioChooserRow rows[texts::language_count] = {
    {12, 12, TextId::language_english, true, "radioEnglish", "labelEnglish"},
    {55, 55, TextId::language_italian, true, "radioItalian", "labelItalian"},
    {99, 99, TextId::language_french, true, "radioFrench", "labelFrench"},
    {143, 143, TextId::language_german, true, "radioGerman", "labelGerman"},
    {187, 187, TextId::language_chinese, true, "radioChinese", "labelChinese"},
    {231, 231, TextId::language_portuguese, false, "radioPortuguese", "labelPortuguese"},
    {275, 275, TextId::language_spanish, false, "radioSpanish", "labelSpanish"},
    {319, 319, TextId::language_russian, false, "radioRussian", "labelRussian"},
};

}  // namespace

LanguageChooserBase::LanguageChooserBase() : RadioChooserBase(layout, rows) {}
