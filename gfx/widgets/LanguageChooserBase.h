#pragma once
// The layout of the language chooser: shade, framed panel, title, a list of
// the eight languages as radio buttons of one group with their labels (the
// last three present but invisible), and the close button in the list.
// Selecting a button (by a touch or in code) and the close button lead to
// the virtual handlers.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/RadioButton.h"
#include "kit/widgets/RadioButtonGroup.h"
#include "kit/widgets/TextArea.h"
#include "widgets/Dialog_Shade.h"

class LanguageChooserBase : public kit::Container {
public:
    static constexpr int16_t language_count = 8;

    LanguageChooserBase();
    const char* kind() const override { return "LanguageChooser"; }

protected:
    // The radio button of language `language` (0..7) became selected.
    virtual void languageSelected(int32_t language) { (void)language; }
    virtual void closeButtonClicked() {}

    Dialog_Shade shade;
    kit::Box panelFrame;
    kit::Box panel;
    kit::TextArea title;
    kit::Container list;
    kit::RadioButton radios[language_count];
    kit::TextArea labels[language_count];
    kit::ButtonWithIcon closeButton;
    kit::RadioButtonGroup<language_count> group;

private:
    void radioSelected(const kit::AbstractButton& source);
    void closeClicked(const kit::AbstractButton&) { closeButtonClicked(); }

    kit::Callback<LanguageChooserBase, const kit::AbstractButton&> selectedCallback{
        this, &LanguageChooserBase::radioSelected};
    kit::Callback<LanguageChooserBase, const kit::AbstractButton&> closeCallback{this,
                                                                                 &LanguageChooserBase::closeClicked};
};
