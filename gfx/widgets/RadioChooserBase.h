#pragma once
// The layout that the three choosers share: a shade, a framed panel, a title
// and a list of N radio buttons of one group with their labels, and a close
// button (in the list or on the overlay). Each chooser gives its own panel,
// rows and positions as constant data; selecting a button (by a touch or in
// code) and the close button lead to the virtual handlers.
//
// A chooser writes no value itself: it reports each choice (the option's
// number) to its choice action, and the owner's presenter stores it.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/Rect.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/RadioButton.h"
#include "kit/widgets/RadioButtonGroup.h"
#include "kit/widgets/TextArea.h"
#include "widgets/Dialog_Parts.h"
#include "widgets/Dialog_Shade.h"

// One option: its radio button and its label, positions in the list.
struct RadioChooserRow {
    int16_t radio_y;
    int16_t label_y;
    kit::TypedTextId label;
    bool shown;
    const char* radio_name;
    const char* label_name;
};

// Everything else a chooser places, positions on the display unless noted.
struct RadioChooserLayout {
    const char* name;
    kit::Rect panel;  // the white frame around the black panel
    kit::Rect title;
    kit::TypedTextId title_text;
    kit::Rect list;
    int16_t radio_x;  // in the list
    int16_t label_x;  // in the list
    int16_t close_x;  // in the list, or on the display when !close_in_list
    int16_t close_y;
    bool close_in_list;
};

template <int N>
class RadioChooserBase : public kit::Container {
public:
    static constexpr int16_t option_count = N;
    static constexpr int16_t label_height = 29;

    // Where the chooser reports its choices; without one they go nowhere.
    void setChoiceAction(kit::GenericCallback<int32_t>& action) { choiceAction = &action; }

protected:
    RadioChooserBase(const RadioChooserLayout& layout, const RadioChooserRow (&rows)[N])
    {
        dialog_parts::prepare_overlay(*this, layout.name);
        dialog_parts::add_shade(*this, shade);
        dialog_parts::add_panel(*this, shade, panelFrame, panel, layout.panel);
        dialog_parts::place_text(title, layout.title, layout.title_text, "title");
        add(title);

        list.setPosition(layout.list.x, layout.list.y, layout.list.width, layout.list.height);
        list.setName("list");
        add(list);
        const int16_t label_width = int16_t(layout.list.width - layout.label_x);
        for (int i = 0; i < N; ++i) {
            dialog_parts::place_radio(radios[i], layout.radio_x, rows[i].radio_y, rows[i].radio_name);
            radios[i].setVisible(rows[i].shown);
            list.add(radios[i]);
            group.add(radios[i]);
            dialog_parts::place_text(labels[i], kit::Rect(layout.label_x, rows[i].label_y, label_width, label_height),
                                     rows[i].label, rows[i].label_name);
            labels[i].setVisible(rows[i].shown);
            list.add(labels[i]);
        }
        group.setRadioButtonSelectedHandler(selectedCallback);
        dialog_parts::place_close_button(closeButton, layout.close_x, layout.close_y);
        closeButton.setAction(closeCallback);
        if (layout.close_in_list) {
            list.add(closeButton);
        } else {
            add(closeButton);
        }
    }

    // The radio button of option `index` (0..N-1) became selected.
    virtual void optionSelected(int32_t index) { (void)index; }
    virtual void closeButtonClicked() {}
    // Reports `option` to the choice action.
    void report_choice(int32_t option)
    {
        if (choiceAction && choiceAction->isValid()) choiceAction->execute(option);
    }

    Dialog_Shade shade;
    kit::Box panelFrame;
    kit::Box panel;
    kit::TextArea title;
    kit::Container list;
    kit::RadioButton radios[N];
    kit::TextArea labels[N];
    kit::ButtonWithIcon closeButton;
    kit::RadioButtonGroup<N> group;

private:
    void radioSelected(const kit::AbstractButton& source)
    {
        for (int i = 0; i < N; ++i) {
            if (&source == &radios[i]) optionSelected(i);
        }
    }
    void closeClicked(const kit::AbstractButton&) { closeButtonClicked(); }

    kit::GenericCallback<int32_t>* choiceAction = nullptr;

    kit::Callback<RadioChooserBase, const kit::AbstractButton&> selectedCallback{this,
                                                                                 &RadioChooserBase::radioSelected};
    kit::Callback<RadioChooserBase, const kit::AbstractButton&> closeCallback{this, &RadioChooserBase::closeClicked};
};
