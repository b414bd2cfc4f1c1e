#include "widgets/TestTypeChooserBase.h"

namespace {

constexpr RadioChooserLayout layout = {
    .name = "testTypeChooser",
    .panel = {403, 55, 487, 380},
    .title = {462, 66, 417, 29},
    .title_text = 179, // "Choose Test Type"
    .list = {425, 100, 451, 249},
    .radio_x = 0,
    .label_x = 68,
    .close_x = 816,
    .close_y = 358,
    .close_in_list = false,
};

constexpr RadioChooserRow rows[TestTypeChooserBase::type_count] = {
    {30, 37, 172, true, "radioOnline", "labelOnline"},                       // "ONLINE"
    {101, 109, 178, true, "radioOnlineContinuous", "labelOnlineContinuous"}, // "ONLINE - CONTINUOUS"
    {174, 181, 177, true, "radioBottle", "labelBottle"},                     // "BOTTLE"
};

} // namespace

TestTypeChooserBase::TestTypeChooserBase() : RadioChooserBase(layout, rows) {}
