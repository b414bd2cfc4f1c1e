/*
 * Holds the test type chooser's positions and its three rows as constants for the shared radio
 * chooser, which builds the widgets.
 */
#include "widgets/TestTypeChooserBase.h"
#include "texts/TextIds.h"

namespace {

// The close button is placed in display coordinates here: its y of 358 lies below the list, which
// ends at 100 + 249 = 349.
constexpr RadioChooserLayout layout = {
    .name = "testTypeChooser",
    .panel = {403, 55, 487, 380},
    .title = {462, 66, 417, 29},
    .title_text = TextId::test_type_chooser_title,
    .list = {425, 100, 451, 249},
    .radio_x = 0,
    .label_x = 68,
    .close_x = 816,
    .close_y = 358,
    .close_in_list = false,
};

constexpr RadioChooserRow rows[TestTypeChooserBase::type_count] = {
    {30, 37, TextId::test_type_online, true, "radioOnline", "labelOnline"},
    {101, 109, TextId::test_type_online_continuous, true, "radioOnlineContinuous", "labelOnlineContinuous"},
    {174, 181, TextId::test_type_bottle, true, "radioBottle", "labelBottle"},
};

}  // namespace

TestTypeChooserBase::TestTypeChooserBase() : RadioChooserBase(layout, rows) {}
