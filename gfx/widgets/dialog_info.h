#pragma once
// A note for the operator, confirmed with the button: the automatic-flush
// note or the bottle-test note.
#include "widgets/dialog_infoBase.h"

class dialog_info : public dialog_infoBase {
public:
    enum class Note { automatic_flush, bottle_test };

    // Shows the dialog with `note`.
    void show(Note note);
    void hide();
    Note note() const { return bottleNote.isVisible() ? Note::bottle_test : Note::automatic_flush; }

protected:
    void confirmButtonClicked() override { hide(); }
};
