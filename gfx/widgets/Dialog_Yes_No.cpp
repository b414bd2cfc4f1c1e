/*
 * Changes the texts of the question, shows and hides the overlay, and handles both buttons in one
 * answer step.
 */
#include "widgets/Dialog_Yes_No.h"

#include "kit/TypedText.h"
#include "kit/Unicode.h"

void Dialog_Yes_No::set_message(kit::TypedTextId text)
{
    message.setTypedText(kit::TypedText(text));
    message.invalidate();
}

void Dialog_Yes_No::set_wildcard(const char16_t* text)
{
    kit::unicode::copy(messageBuffer, wildcard_size, text ? text : u"");
    message.invalidate();
}

void Dialog_Yes_No::set_second_text_visible(bool visible)
{
    secondText.setVisible(visible);
    secondText.invalidate();
}

void Dialog_Yes_No::show()
{
    setVisible(true);
    invalidate();
}

void Dialog_Yes_No::hide()
{
    invalidate();
    setVisible(false);
}

void Dialog_Yes_No::answer(bool yes)
{
    if (!answer_ || !answer_->isValid()) {
        // No one to answer: the dialog cannot be kept open for nothing.
        hide();
        return;
    }
    answer_->execute(yes);
    // Read after the callback, which can thus still change it for this answer. Without keep_open_,
    // a show() made inside the callback is undone here.
    if (!keep_open_) hide();
    invalidate();
}
