#pragma once
// The information dialog of the main screen: any note text in place of the
// dialog's first note (the bottle notice and the bottle flush note).
#include "kit/Types.h"
#include "widgets/dialog_info.h"

class main_info_dialog : public dialog_info {
public:
    // Shows `text` (an id of a note) and the dialog; does not redraw.
    void show_text(kit::TypedTextId text);
    kit::TypedTextId text() const { return flushNote.getTypedText().getId(); }
};
