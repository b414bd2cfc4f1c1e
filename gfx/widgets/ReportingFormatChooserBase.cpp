/*
 * Holds the format chooser's positions and rows as constants and hands both to the shared radio
 * chooser, which builds the widgets from them.
 */
#include "widgets/ReportingFormatChooserBase.h"
#include "texts/TextIds.h"

namespace {

// Title and panel share one centre: 415 + 465 / 2 and 404 + 487 / 2 both give 647.5. A new panel
// position or width needs a matching title box.
constexpr RadioChooserLayout layout = {
    .name = "formatChooser",
    .panel = {404, 54, 487, 524},
    // Centred over the panel as the English title stands at 509, 61; the box
    // spans the panel so that longer translations stay on one line.
    .title = {415, 61, 465, 29},
    .title_text = TextId::format_chooser_title,
    .list = {425, 100, 451, 466},
    .radio_x = 0,
    .label_x = 68,
    .close_x = 391,
    .close_y = 407,
    .close_in_list = true,
};

// A row's index is the format number reported for it, so the order must stay. The last label ends
// at 408 + 29 = 437, within the list's height of 466.
constexpr RadioChooserRow rows[ReportingFormatChooserBase::format_count] = {
    {12, 12, TextId::format_iso_4406, true, "radioIso4406", "labelIso4406"},
    {55, 56, TextId::format_nas_1638, true, "radioNas1638", "labelNas1638"},
    {99, 100, TextId::format_as_4059e_table_2, true, "radioAs4059eTable2", "labelAs4059eTable2"},
    {143, 144, TextId::format_as_4059e_table_1, true, "radioAs4059eTable1", "labelAs4059eTable1"},
    {187, 188, TextId::format_iso_11218, true, "radioIso11218", "labelIso11218"},
    {231, 231, TextId::format_as_4059f_table_2, true, "radioAs4059fTable2", "labelAs4059fTable2"},
    {275, 276, TextId::format_as_4059f_table_1, true, "radioAs4059fTable1", "labelAs4059fTable1"},
    {319, 323, TextId::format_gbt_14039, true, "radioGbt14039", "labelGbt14039"},
    {363, 364, TextId::format_gjb_420_b, true, "radioGjb420b", "labelGjb420b"},
    {407, 408, TextId::format_gost_17216, true, "radioGost17216", "labelGost17216"},
};

}  // namespace

ReportingFormatChooserBase::ReportingFormatChooserBase() : RadioChooserBase(layout, rows) {}
