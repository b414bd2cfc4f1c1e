#include "widgets/LanguageChooserBase.h"

#include "widgets/Dialog_Parts.h"

namespace {

struct Row {
    int16_t y;
    kit::TypedTextId label;
    bool shown;
    const char* radio_name;
    const char* label_name;
};

// The rows in language number order (0..7). Only five languages can be
// chosen on the screen; the rows of the other three exist but stay invisible.
constexpr Row rows[LanguageChooserBase::language_count] = {
    {12, 237, true, "radioEnglish", "labelEnglish"},         // "EN - English"
    {55, 238, true, "radioItalian", "labelItalian"},         // "IT - Italiano"
    {99, 239, true, "radioFrench", "labelFrench"},           // "FR - Français"
    {143, 240, true, "radioGerman", "labelGerman"},          // "DE - Deutsch"
    {187, 241, true, "radioChinese", "labelChinese"},        // "CN - 汉语"
    {231, 242, false, "radioPortuguese", "labelPortuguese"}, // "PT - Português"
    {275, 363, false, "radioSpanish", "labelSpanish"},       // "ES - Español"
    {319, 362, false, "radioRussian", "labelRussian"},       // "RU - Pусский"
};

constexpr int16_t radio_x = 15;
constexpr int16_t label_x = 83;
constexpr int16_t label_height = 29;

} // namespace

LanguageChooserBase::LanguageChooserBase()
{
    dialog_parts::prepare_overlay(*this, "languageChooser");
    dialog_parts::add_shade(*this, shade);
    dialog_parts::add_panel(*this, shade, panelFrame, panel, kit::Rect(404, 54, 487, 524));
    dialog_parts::place_text(title, kit::Rect(462, 66, 417, 29), 236, "title");  // "Choose Language"
    add(title);

    list.setPosition(425, 100, 451, 466);
    list.setName("list");
    add(list);
    for (int i = 0; i < language_count; ++i) {
        dialog_parts::place_radio(radios[i], radio_x, rows[i].y, rows[i].radio_name);
        radios[i].setVisible(rows[i].shown);
        list.add(radios[i]);
        group.add(radios[i]);
        dialog_parts::place_text(labels[i], kit::Rect(label_x, rows[i].y, 451 - label_x, label_height), rows[i].label,
                                 rows[i].label_name);
        labels[i].setVisible(rows[i].shown);
        list.add(labels[i]);
    }
    group.setRadioButtonSelectedHandler(selectedCallback);
    dialog_parts::place_close_button(closeButton, 391, 407);
    closeButton.setAction(closeCallback);
    list.add(closeButton);
}

void LanguageChooserBase::radioSelected(const kit::AbstractButton& source)
{
    for (int i = 0; i < language_count; ++i) {
        if (&source == &radios[i]) languageSelected(i);
    }
}
