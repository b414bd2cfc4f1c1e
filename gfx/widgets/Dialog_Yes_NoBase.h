#pragma once
// The layout of the yes/no dialog: shade, framed panel, the message (one
// wildcard), a second text (hidden), and the confirm (YES) and refuse (NO)
// buttons with their labels. The buttons lead to the virtual handlers.
#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/TextArea.h"
#include "widgets/Dialog_Shade.h"

class Dialog_Yes_NoBase : public kit::Container {
public:
    static constexpr int wildcard_size = 20;

    Dialog_Yes_NoBase();
    const char* kind() const override { return "Dialog_Yes_No"; }

protected:
    virtual void yesButtonClicked() {}
    virtual void noButtonClicked() {}

    Dialog_Shade shade;
    kit::Box panelFrame;
    kit::Box panel;
    kit::TextAreaWithOneWildcard message;
    kit::TextArea secondText;
    kit::ButtonWithIcon yesButton;
    kit::TextArea yesLabel;
    kit::ButtonWithIcon noButton;
    kit::TextArea noLabel;

    char16_t messageBuffer[wildcard_size] = {};

private:
    void buttonClicked(const kit::AbstractButton& source);
    kit::Callback<Dialog_Yes_NoBase, const kit::AbstractButton&> buttonCallback{this,
                                                                                &Dialog_Yes_NoBase::buttonClicked};
};
