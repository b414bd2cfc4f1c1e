#include "widgets/ReportingFormatChooserBase.h"

namespace {

constexpr RadioChooserLayout layout = {
    .name = "formatChooser",
    .panel = {404, 54, 487, 524},
    // Centred over the panel as the English title stands at 509, 61; the box
    // spans the panel so that longer translations stay on one line.
    .title = {415, 61, 465, 29},
    .title_text = 162, // "Choose Reporting Format"
    .list = {425, 100, 451, 466},
    .radio_x = 0,
    .label_x = 68,
    .close_x = 391,
    .close_y = 407,
    .close_in_list = true,
};

constexpr RadioChooserRow rows[ReportingFormatChooserBase::format_count] = {
    {12, 12, 152, true, "radioIso4406", "labelIso4406"},               // "ISO 4406"
    {55, 56, 153, true, "radioNas1638", "labelNas1638"},               // "NAS 1638"
    {99, 100, 154, true, "radioAs4059eTable2", "labelAs4059eTable2"},  // "AS 4059E Table 2"
    {143, 144, 155, true, "radioAs4059eTable1", "labelAs4059eTable1"}, // "AS 4059E Table 1"
    {187, 188, 156, true, "radioIso11218", "labelIso11218"},           // "ISO 11218"
    {231, 231, 157, true, "radioAs4059fTable2", "labelAs4059fTable2"}, // "AS 4059F Table 2"
    {275, 276, 158, true, "radioAs4059fTable1", "labelAs4059fTable1"}, // "AS 4059F Table 1"
    {319, 323, 159, true, "radioGbt14039", "labelGbt14039"},           // "GBT 14039"
    {363, 364, 160, true, "radioGjb420b", "labelGjb420b"},             // "GJB 420 B"
    {407, 408, 161, true, "radioGost17216", "labelGost17216"},         // "GOST 17216"
};

} // namespace

ReportingFormatChooserBase::ReportingFormatChooserBase() : RadioChooserBase(layout, rows) {}
