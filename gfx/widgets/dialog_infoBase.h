#pragma once
// The layout of the information dialog: shade, framed panel, the information
// icon, two notes at the same place (the automatic-flush note shown, the
// bottle-test note hidden) and the confirm button, which leads to the handler.
#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/TextArea.h"
#include "widgets/Dialog_Shade.h"

class dialog_infoBase : public kit::Container {
public:
    dialog_infoBase();
    const char* kind() const override { return "dialog_info"; }

protected:
    virtual void confirmButtonClicked() {}

    Dialog_Shade shade;
    kit::Box panelFrame;
    kit::Box panel;
    kit::Image infoImage;
    kit::TextArea flushNote;
    kit::TextArea bottleNote;
    kit::ButtonWithIcon confirmButton;

private:
    void confirmClicked(const kit::AbstractButton&) { confirmButtonClicked(); }
    kit::Callback<dialog_infoBase, const kit::AbstractButton&> confirmCallback{this, &dialog_infoBase::confirmClicked};
};
