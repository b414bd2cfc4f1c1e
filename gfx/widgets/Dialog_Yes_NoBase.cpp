/*
 * Builds the question overlay once, from back to front, out of the shared dialog parts. Both
 * buttons use one callback, which tells them apart and calls the matching virtual handler.
 */
#include "widgets/Dialog_Yes_NoBase.h"

#include "widgets/Dialog_Parts.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

Dialog_Yes_NoBase::Dialog_Yes_NoBase()
{
    dialog_parts::prepare_overlay(*this, "yesNoDialog");
    dialog_parts::add_shade(*this, shade);
    dialog_parts::add_panel(*this, shade, panelFrame, panel, kit::Rect(221, 94, 580, 420));

    dialog_parts::place_text(message, kit::Rect(236, 114, 559, 278), TextId::yes_no_question, "message");
    message.setWildcard(messageBuffer);
    add(message);
    // Lies over the message's lower part: both boxes end at y 392 (114 + 278 and 149 + 243), where
    // the button labels begin. When both texts are visible, the message has only the 35 pixels
    // above this box to itself.
    dialog_parts::place_text(secondText, kit::Rect(236, 149, 559, 243), TextId::bottle_fluid_question, "secondText");
    secondText.setVisible(false);
    add(secondText);

    // The labels are centred over their buttons, in boxes wide enough for every language.
    dialog_parts::place_dialog_button(yesButton, 371, 425, BitmapId::confirm, "yesButton");
    yesButton.setAction(buttonCallback);
    add(yesButton);
    dialog_parts::place_text(yesLabel, kit::Rect(341, 392, 120, 29), TextId::dialog_yes, "yesLabel");
    add(yesLabel);
    dialog_parts::place_dialog_button(noButton, 588, 425, BitmapId::refuse, "noButton");
    noButton.setAction(buttonCallback);
    add(noButton);
    dialog_parts::place_text(noLabel, kit::Rect(558, 392, 120, 29), TextId::dialog_no, "noLabel");
    add(noLabel);
}

void Dialog_Yes_NoBase::buttonClicked(const kit::AbstractButton& source)
{
    // Compared by address, so a source other than the two members does nothing.
    if (&source == &yesButton) yesButtonClicked();
    else if (&source == &noButton) noButtonClicked();
}
