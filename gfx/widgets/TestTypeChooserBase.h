#pragma once
// The layout of the test type chooser: shade, framed panel, title, a list of
// the three test types as radio buttons of one group with their labels, and
// the close button on the panel. Selecting a button (by a touch or in code)
// and the close button lead to the virtual handlers.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/RadioButton.h"
#include "kit/widgets/RadioButtonGroup.h"
#include "kit/widgets/TextArea.h"
#include "widgets/Dialog_Shade.h"

class TestTypeChooserBase : public kit::Container {
public:
    static constexpr int16_t type_count = 3;

    TestTypeChooserBase();
    const char* kind() const override { return "TestTypeChooser"; }

protected:
    // The radio button of test type `type` (0..2) became selected.
    virtual void typeSelected(int32_t type) { (void)type; }
    virtual void closeButtonClicked() {}

    Dialog_Shade shade;
    kit::Box panelFrame;
    kit::Box panel;
    kit::TextArea title;
    kit::Container list;
    kit::RadioButton radios[type_count];
    kit::TextArea labels[type_count];
    kit::ButtonWithIcon closeButton;
    kit::RadioButtonGroup<type_count> group;

private:
    void radioSelected(const kit::AbstractButton& source);
    void closeClicked(const kit::AbstractButton&) { closeButtonClicked(); }

    kit::Callback<TestTypeChooserBase, const kit::AbstractButton&> selectedCallback{
        this, &TestTypeChooserBase::radioSelected};
    kit::Callback<TestTypeChooserBase, const kit::AbstractButton&> closeCallback{this,
                                                                                 &TestTypeChooserBase::closeClicked};
};
