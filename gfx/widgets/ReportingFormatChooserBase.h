#pragma once
// The layout of the reporting format chooser: shade, framed panel, title, and
// a list of the ten formats as radio buttons of one group with their labels,
// with the close button in the list. Selecting a button (by a touch or in
// code) and the close button lead to the virtual handlers.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/RadioButton.h"
#include "kit/widgets/RadioButtonGroup.h"
#include "kit/widgets/TextArea.h"
#include "widgets/Dialog_Shade.h"

class ReportingFormatChooserBase : public kit::Container {
public:
    static constexpr int16_t format_count = 10;

    ReportingFormatChooserBase();
    const char* kind() const override { return "ReportingFormatChooser"; }

protected:
    // The radio button of format `value` (0..9) became selected.
    virtual void formatSelected(int32_t value) { (void)value; }
    virtual void closeButtonClicked() {}

    Dialog_Shade shade;
    kit::Box panelFrame;
    kit::Box panel;
    kit::TextArea title;
    kit::Container list;
    kit::RadioButton radios[format_count];
    kit::TextArea labels[format_count];
    kit::ButtonWithIcon closeButton;
    kit::RadioButtonGroup<format_count> group;

private:
    void radioSelected(const kit::AbstractButton& source);
    void closeClicked(const kit::AbstractButton&) { closeButtonClicked(); }

    kit::Callback<ReportingFormatChooserBase, const kit::AbstractButton&> selectedCallback{
        this, &ReportingFormatChooserBase::radioSelected};
    kit::Callback<ReportingFormatChooserBase, const kit::AbstractButton&> closeCallback{
        this, &ReportingFormatChooserBase::closeClicked};
};
