#include "widgets/Dialog_Yes_NoBase.h"

#include "widgets/Dialog_Parts.h"

Dialog_Yes_NoBase::Dialog_Yes_NoBase()
{
    dialog_parts::prepare_overlay(*this, "yesNoDialog");
    dialog_parts::add_shade(*this, shade);
    dialog_parts::add_panel(*this, shade, panelFrame, panel, kit::Rect(221, 94, 580, 420));

    dialog_parts::place_text(message, kit::Rect(236, 114, 559, 278), 226, "message");  // "Are you sure ?<>"
    message.setWildcard(messageBuffer);
    add(message);
    dialog_parts::place_text(secondText, kit::Rect(236, 149, 559, 243), 345, "secondText");
    secondText.setVisible(false);
    add(secondText);

    // The labels are centred over their buttons, in boxes wide enough for every language.
    dialog_parts::place_dialog_button(yesButton, 371, 425, dialog_parts::confirm_icon, "yesButton");
    yesButton.setAction(buttonCallback);
    add(yesButton);
    dialog_parts::place_text(yesLabel, kit::Rect(341, 392, 120, 29), 244, "yesLabel");  // "YES"
    add(yesLabel);
    dialog_parts::place_dialog_button(noButton, 588, 425, dialog_parts::refuse_icon, "noButton");
    noButton.setAction(buttonCallback);
    add(noButton);
    dialog_parts::place_text(noLabel, kit::Rect(558, 392, 120, 29), 245, "noLabel");  // "NO"
    add(noLabel);
}

void Dialog_Yes_NoBase::buttonClicked(const kit::AbstractButton& source)
{
    if (&source == &yesButton) yesButtonClicked();
    else if (&source == &noButton) noButtonClicked();
}
