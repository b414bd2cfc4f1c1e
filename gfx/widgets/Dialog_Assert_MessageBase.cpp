#include "widgets/Dialog_Assert_MessageBase.h"

#include "widgets/Dialog_Parts.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

Dialog_Assert_MessageBase::Dialog_Assert_MessageBase()
{
    dialog_parts::prepare_overlay(*this, "assertDialog");
    dialog_parts::add_shade(*this, shade);
    dialog_parts::add_panel(*this, shade, panelFrame, panel, kit::Rect(49, 50, 800, 480));

    faultImage.setBitmap(BitmapId::fault);
    faultImage.setXY(75, 75);
    faultImage.setName("faultImage");
    add(faultImage);
    // "Due to a fault or bug, the system was restarted.\nPlease report the exact details below ..."
    // Down to the version line (88 high, not 72): the second sentence takes two lines.
    dialog_parts::place_text(heading, kit::Rect(139, 61, 693, 88), TextId::fault_restart_report, "heading");
    add(heading);
    dialog_parts::place_text(versionLine, kit::Rect(70, 149, 262, 29), TextId::fault_firmware_version, "versionLine");
    versionLine.setWildcard(versionBuffer);
    add(versionLine);
    dialog_parts::place_text(detail, kit::Rect(70, 182, 765, 281), TextId::fault_detail, "detail");
    detail.setWildcard(detailBuffer);
    detail.setAlpha(169);
    add(detail);
    dialog_parts::place_dialog_button(confirmButton, 741, 458, BitmapId::confirm, "confirmButton");
    confirmButton.setAction(confirmCallback);
    add(confirmButton);
}
