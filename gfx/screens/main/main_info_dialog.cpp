/*
 * Sets the note's text first, then shows the dialog with it.
 */
#include "screens/main/main_info_dialog.h"

#include "kit/TypedText.h"

void main_info_dialog::show_text(kit::TypedTextId text)
{
    flushNote.setTypedText(kit::TypedText(text));
    show(Note::automatic_flush);
}
