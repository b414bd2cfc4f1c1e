/*
 * Copies the fault text and the firmware version into the base layout's buffers and shows the
 * overlay; confirming runs the callback first, then hides it.
 */
#include "widgets/Dialog_Assert_Message.h"

#include "kit/Unicode.h"

void Dialog_Assert_Message::show_message(const char* text)
{
    kit::unicode::fromLatin1(detailBuffer, detail_size, text ? text : "");
    kit::unicode::fromLatin1(versionBuffer, version_size, firmware_version);
    setVisible(true);
    invalidate();
}

void Dialog_Assert_Message::hide()
{
    invalidate();
    setVisible(false);
}

void Dialog_Assert_Message::confirmButtonClicked()
{
    if (callback_ && callback_->isValid()) callback_->execute();
    hide();
}
