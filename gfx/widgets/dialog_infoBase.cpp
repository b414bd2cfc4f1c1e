/*
 * Builds the dialog from back to front, ending with the confirm button, whose press reaches
 * confirmButtonClicked() through confirmCallback.
 */
#include "widgets/dialog_infoBase.h"

#include "widgets/Dialog_Parts.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

dialog_infoBase::dialog_infoBase()
{
    dialog_parts::prepare_overlay(*this, "infoDialog");
    dialog_parts::add_shade(*this, shade);
    dialog_parts::add_panel(*this, shade, panelFrame, panel, kit::Rect(221, 94, 580, 420));

    infoImage.setBitmap(BitmapId::info);
    infoImage.setXY(241, 101);
    infoImage.setName("infoImage");
    add(infoImage);
    dialog_parts::place_text(flushNote, kit::Rect(241, 168, 548, 278), TextId::flush_info_note, "flushNote");
    add(flushNote);
    dialog_parts::place_text(bottleNote, kit::Rect(241, 168, 548, 278), TextId::bottle_flush_notice, "bottleNote");
    // Both notes fill the same rectangle, so only one may be visible. The flush note starts as the
    // visible one, and show() switches them together.
    bottleNote.setVisible(false);
    add(bottleNote);
    dialog_parts::place_dialog_button(confirmButton, 729, 446, BitmapId::confirm, "confirmButton");
    confirmButton.setAction(confirmCallback);
    add(confirmButton);
}
