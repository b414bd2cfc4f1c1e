#pragma once
// The layout of the assertion message: shade, framed panel, the fault
// picture, the heading, the firmware version line, the detail text (drawn
// at reduced opacity) and the confirm button, which leads to the handler.
#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/TextArea.h"
#include "widgets/Dialog_Shade.h"

class Dialog_Assert_MessageBase : public kit::Container {
public:
    static constexpr int version_size = 20;
    static constexpr int detail_size = 256;

    Dialog_Assert_MessageBase();
    const char* kind() const override { return "Dialog_Assert_Message"; }

protected:
    virtual void confirmButtonClicked() {}

    Dialog_Shade shade;
    kit::Box panelFrame;
    kit::Box panel;
    kit::Image faultImage;
    kit::TextArea heading;
    kit::TextAreaWithOneWildcard versionLine;
    kit::TextAreaWithOneWildcard detail;
    kit::ButtonWithIcon confirmButton;

    char16_t versionBuffer[version_size] = {};
    char16_t detailBuffer[detail_size] = {};

private:
    void confirmClicked(const kit::AbstractButton&) { confirmButtonClicked(); }
    kit::Callback<Dialog_Assert_MessageBase, const kit::AbstractButton&> confirmCallback{
        this, &Dialog_Assert_MessageBase::confirmClicked};
};
