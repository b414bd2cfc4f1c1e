#include "widgets/ReportingFormatChooserBase.h"

#include "widgets/Dialog_Parts.h"

namespace {

struct Row {
    int16_t radio_y;
    int16_t label_y;
    kit::TypedTextId label;
    const char* radio_name;
    const char* label_name;
};

// The rows in format order (ReportingFormat 0..9).
constexpr Row rows[ReportingFormatChooserBase::format_count] = {
    {12, 12, 152, "radioIso4406", "labelIso4406"},               // "ISO 4406"
    {55, 56, 153, "radioNas1638", "labelNas1638"},               // "NAS 1638"
    {99, 100, 154, "radioAs4059eTable2", "labelAs4059eTable2"},  // "AS 4059E Table 2"
    {143, 144, 155, "radioAs4059eTable1", "labelAs4059eTable1"}, // "AS 4059E Table 1"
    {187, 188, 156, "radioIso11218", "labelIso11218"},           // "ISO 11218"
    {231, 231, 157, "radioAs4059fTable2", "labelAs4059fTable2"}, // "AS 4059F Table 2"
    {275, 276, 158, "radioAs4059fTable1", "labelAs4059fTable1"}, // "AS 4059F Table 1"
    {319, 323, 159, "radioGbt14039", "labelGbt14039"},           // "GBT 14039"
    {363, 364, 160, "radioGjb420b", "labelGjb420b"},             // "GJB 420 B"
    {407, 408, 161, "radioGost17216", "labelGost17216"},         // "GOST 17216"
};

constexpr int16_t label_x = 68;
constexpr int16_t label_height = 29;

} // namespace

ReportingFormatChooserBase::ReportingFormatChooserBase()
{
    dialog_parts::prepare_overlay(*this, "formatChooser");
    dialog_parts::add_shade(*this, shade);
    dialog_parts::add_panel(*this, shade, panelFrame, panel, kit::Rect(404, 54, 487, 524));
    // Centred over the panel as the English title stands at 509, 61; the box
    // spans the panel so that longer translations stay on one line.
    dialog_parts::place_text(title, kit::Rect(415, 61, 465, 29), 162, "title");  // "Choose Reporting Format"
    add(title);

    list.setPosition(425, 100, 451, 466);
    list.setName("list");
    add(list);
    for (int i = 0; i < format_count; ++i) {
        dialog_parts::place_radio(radios[i], 0, rows[i].radio_y, rows[i].radio_name);
        list.add(radios[i]);
        group.add(radios[i]);
        dialog_parts::place_text(labels[i], kit::Rect(label_x, rows[i].label_y, 451 - label_x, label_height),
                                 rows[i].label, rows[i].label_name);
        list.add(labels[i]);
    }
    group.setRadioButtonSelectedHandler(selectedCallback);
    dialog_parts::place_close_button(closeButton, 391, 407);
    closeButton.setAction(closeCallback);
    list.add(closeButton);
}

void ReportingFormatChooserBase::radioSelected(const kit::AbstractButton& source)
{
    for (int i = 0; i < format_count; ++i) {
        if (&source == &radios[i]) formatSelected(i);
    }
}
