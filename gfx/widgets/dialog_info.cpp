/*
 * Chooses between two notes by visibility alone, which is also what note() reads back.
 */
#include "widgets/dialog_info.h"

void dialog_info::show(Note note)
{
    flushNote.setVisible(note == Note::automatic_flush);
    bottleNote.setVisible(note == Note::bottle_test);
    setVisible(true);
    invalidate();
}

void dialog_info::hide()
{
    invalidate();
    setVisible(false);
}
