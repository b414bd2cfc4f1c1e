#pragma once
// The layout of the date and time setter: the dimmer over the whole display,
// the framed panel with its title and clock picture, the time-zone group,
// the date group (year, month, day) and the time group (hour, minute,
// second), each number a button with its text, and the close button. Every
// cell's button and the close button lead to the virtual handlers.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/BoxWithBorder.h"
#include "kit/widgets/Button.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/TextArea.h"
#include "widgets/Dialog_Shade.h"

class datetime_setterBase : public kit::Container {
public:
    // The cells, in the order of the text buffers.
    enum Field : int { year = 0, month, day, hour, minute, second, zone, field_count };
    static constexpr int text_size = 20;  // 16-bit characters with the terminator

    datetime_setterBase();
    const char* kind() const override { return "datetime_setter"; }

protected:
    virtual void cellClicked(Field field) { (void)field; }
    virtual void closeClicked() {}

    // One number: a button with its text over it.
    struct Cell {
        kit::Container area;
        kit::Button button;
        kit::TextAreaWithOneWildcard text;
    };

    Dialog_Shade dimmer;
    kit::Container panel;
    kit::Box panelFrame;
    kit::Box panelInner;
    kit::TextArea title;
    kit::Image clockPicture;
    kit::BoxWithBorder zoneGroup;
    kit::TextArea zoneTitle;
    kit::TextArea zoneNotice;
    kit::Container dateGroup;
    kit::TextArea dateTitle;
    kit::TextArea dateSeparators[2];
    kit::TextArea dateLabels[3];
    kit::Container timeGroup;
    kit::TextArea timeTitle;
    kit::TextArea timeSeparators[2];
    Cell cells[field_count];
    kit::ButtonWithIcon closeButton;

    // The texts of the cells: year, month, day, hour, minute, second, zone.
    char16_t texts[field_count][text_size] = {};

private:
    void buttonClicked(const kit::AbstractButton& source);

    kit::Callback<datetime_setterBase, const kit::AbstractButton&> buttonCallback{this,
                                                                                  &datetime_setterBase::buttonClicked};
};
