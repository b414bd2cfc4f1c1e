#include "widgets/TestTypeChooserBase.h"

#include "widgets/Dialog_Parts.h"

namespace {

struct Row {
    int16_t radio_y;
    int16_t label_y;
    kit::TypedTextId label;
    const char* radio_name;
    const char* label_name;
};

// The rows in test type order (TestType 0..2).
constexpr Row rows[TestTypeChooserBase::type_count] = {
    {30, 37, 172, "radioOnline", "labelOnline"},                       // "ONLINE"
    {101, 109, 178, "radioOnlineContinuous", "labelOnlineContinuous"}, // "ONLINE - CONTINUOUS"
    {174, 181, 177, "radioBottle", "labelBottle"},                     // "BOTTLE"
};

constexpr int16_t label_x = 68;
constexpr int16_t label_height = 29;

} // namespace

TestTypeChooserBase::TestTypeChooserBase()
{
    dialog_parts::prepare_overlay(*this, "testTypeChooser");
    dialog_parts::add_shade(*this, shade);
    dialog_parts::add_panel(*this, shade, panelFrame, panel, kit::Rect(403, 55, 487, 380));
    dialog_parts::place_text(title, kit::Rect(462, 66, 417, 29), 179, "title");  // "Choose Test Type"
    add(title);

    list.setPosition(425, 100, 451, 249);
    list.setName("list");
    add(list);
    for (int i = 0; i < type_count; ++i) {
        dialog_parts::place_radio(radios[i], 0, rows[i].radio_y, rows[i].radio_name);
        list.add(radios[i]);
        group.add(radios[i]);
        dialog_parts::place_text(labels[i], kit::Rect(label_x, rows[i].label_y, 451 - label_x, label_height),
                                 rows[i].label, rows[i].label_name);
        list.add(labels[i]);
    }
    group.setRadioButtonSelectedHandler(selectedCallback);
    dialog_parts::place_close_button(closeButton, 816, 358);
    closeButton.setAction(closeCallback);
    add(closeButton);
}

void TestTypeChooserBase::radioSelected(const kit::AbstractButton& source)
{
    for (int i = 0; i < type_count; ++i) {
        if (&source == &radios[i]) typeSelected(i);
    }
}
