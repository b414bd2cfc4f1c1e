/*
 * Builds the panel and, above it, the network chooser, then routes their events to virtual
 * handlers. Children are added to their containers in a fixed order, with the chooser last and
 * hidden. The network button and info lines draw straight from character buffers that the derived
 * class fills. The close, select and rescan buttons share one callback that tells them apart by
 * address, while the list's two callbacks are bound later, in the derived initialize().
 */
#include "widgets/wifi_configBase.h"

#include "kit/Color.h"
#include "kit/TypedText.h"
#include "widgets/Dialog_Parts.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace {

// The ids, names and y positions here, like infoBuffers and info_sizes, are parallel arrays in the
// order IP, status, firmware, id, MAC. wifi_config::refresh_status lists its values in the same
// order, so a change to one must be made in all.
constexpr kit::TypedTextId info_text_ids[wifi_configBase::info_line_count] = {
    TextId::wifi_ip_address, TextId::wifi_connection_status, TextId::wifi_firmware, TextId::wifi_device_id,
    TextId::wifi_mac_address};
const char* const info_names[wifi_configBase::info_line_count] = {"ipAddress", "connectionStatus", "firmware",
                                                                  "deviceId", "macAddress"};
// Lines are 29 apart, equal to the height each gets in the constructor; the last ends at 134 + 29
// = 163, inside the 229-high container.
constexpr int16_t info_y[wifi_configBase::info_line_count] = {18, 47, 76, 105, 134};


void place_text(kit::TextArea& t, int16_t x, int16_t y, kit::TypedTextId text, const char* name)
{
    t.setTypedText(kit::TypedText(text));
    t.setColor(kit::colors::WHITE);
    t.setXY(x, y);
    // The size is taken from the text, so the typed text has to be set first.
    t.resizeToCurrentText();
    t.setName(name);
}

void place_icon_button(kit::ButtonWithIcon& b, int16_t x, int16_t y, kit::BitmapId icon, int16_t icon_xy,
                       const char* name)
{
    b.setBitmaps(BitmapId::icon_button, BitmapId::icon_button);
    b.setIconBitmaps(icon, icon);
    b.setIconXY(icon_xy, icon_xy);
    b.setXY(x, y);
    b.setName(name);
}

}  // namespace

wifi_configBase::wifi_configBase()
{
    dialog_parts::prepare_overlay(*this, "wifi_config");
    dialog_parts::add_shade(*this, shade);
    // The hole must equal the panel's rectangle below: a larger one would leave an unshaded strip,
    // a smaller one would blend pixels the panel covers.
    shade.setHole(kit::Rect(97, 39, 831, 523));  // the opaque panel

    panel.setPosition(97, 39, 831, 523);
    panel.setName("panel");
    panelFrame.setPosition(0, 0, 831, 523);
    panelFrame.setColor(kit::colors::WHITE);
    panelFrame.setName("panelFrame");
    panel.add(panelFrame);
    // Inset by 1 on each side (831 - 2 = 829, 523 - 2 = 521), so the white box behind shows as a
    // one-pixel border.
    panelInner.setPosition(1, 1, 829, 521);
    panelInner.setColor(kit::colors::BLACK);
    panelInner.setName("panelInner");
    panel.add(panelInner);

    place_text(title, 345, 23, TextId::wifi_title, "title");
    panel.add(title);
    linkIndicator.setXY(270, 11);
    linkIndicator.setName("linkIndicator");
    panel.add(linkIndicator);

    networkButton.setPosition(102, 128, 640, 60);
    networkButton.setBoxWithBorderColors(kit::Color::rgb(0x36, 0x36, 0x36), kit::Color::rgb(0x00, 0x99, 0xCC),
                                         kit::colors::WHITE, kit::Color::rgb(0x33, 0x66, 0x99));
    networkButton.setBorderSize(2);
    networkButton.setIconBitmaps(BitmapId::network, BitmapId::network);
    networkButton.setIconXY(10, 7);
    networkButton.setText(kit::TypedText(TextId::wifi_network));
    // The text starts right of the icon at 60,16 and takes the rest of the 640 x 60 button, 580 x
    // 44.
    networkButton.setTextPosition(60, 16, 640 - 60, 60 - 16);
    networkButton.setTextColors(kit::colors::WHITE, kit::colors::WHITE);
    networkButton.setWildcardText(networkNameText);
    networkButton.setAction(networkButtonCallback);
    networkButton.setName("networkButton");
    panel.add(networkButton);

    infoLines.setPosition(162, 188, 580, 229);
    infoLines.setName("infoLines");
    for (int i = 0; i < info_line_count; ++i) {
        kit::TextAreaWithOneWildcard& t = infoTexts[i];
        t.setTypedText(kit::TypedText(info_text_ids[i]));
        t.setColor(kit::colors::WHITE);
        t.setPosition(0, info_y[i], 580, 29);
        t.setWrapping(false);
        // The text area is given the member buffer itself, which lives as long as the panel.
        t.setWildcard(infoBuffers[i]);
        t.setName(info_names[i]);
        infoLines.add(t);
    }
    panel.add(infoLines);

    place_icon_button(closeButton, 743, 434, BitmapId::confirm, 15, "closeButton");
    closeButton.setAction(buttonCallback);
    panel.add(closeButton);
    add(panel);

    networkChooser.setPosition(0, 0, getWidth(), getHeight());
    networkChooser.setVisible(false);
    networkChooser.setName("networkChooser");
    dialog_parts::add_shade(networkChooser, chooserShade);
    chooserShade.setName("chooserShade");
    // The hole follows the 513-high frame, not the 514-high container, because only the frame is
    // opaque.
    chooserShade.setHole(kit::Rect(181, 43, 664, 513));  // the chooser's opaque frame
    chooserPanel.setPosition(181, 43, 664, 514);
    chooserPanel.setName("chooserPanel");
    chooserFrame.setPosition(0, 0, 664, 513);
    chooserFrame.setColor(kit::colors::BLACK);
    chooserFrame.setBorderColor(kit::colors::WHITE);
    chooserFrame.setBorderSize(1);
    chooserFrame.setName("chooserFrame");
    chooserPanel.add(chooserFrame);
    place_icon_button(selectButton, 587, 8, BitmapId::confirm, 15, "selectButton");
    selectButton.setAction(buttonCallback);
    chooserPanel.add(selectButton);
    place_icon_button(rescanButton, 14, 8, BitmapId::rescan, 10, "rescanButton");
    rescanButton.setAction(buttonCallback);
    chooserPanel.add(rescanButton);
    // With rows 60 high, 382 pixels can touch at most 8 rows while scrolling (for example 1 + 6 x
    // 60 + 21), which is why row_count is 8.
    networkList.setPosition(14, 94, 636, 382);
    networkList.setItemSize(network_chooser_elemBase::height);
    networkList.setDragAcceleration(10);
    networkList.setSwipeAcceleration(10);
    networkList.setName("networkList");
    chooserPanel.add(networkList);
    place_text(chooserTitle, 200, 21, TextId::wifi_chooser_title, "chooserTitle");
    chooserPanel.add(chooserTitle);
    place_text(scanningNotice, 200, 240, TextId::wifi_scanning, "scanningNotice");
    // scanning() reads this notice's visibility, so it has to start hidden.
    scanningNotice.setVisible(false);
    chooserPanel.add(scanningNotice);
    networkChooser.add(chooserPanel);
    add(networkChooser);
}

void wifi_configBase::close_panel()
{
    // Hiding the panel leaves the chooser's own visibility as it was.
    invalidate();
    setVisible(false);
}

void wifi_configBase::buttonClicked(const kit::AbstractButton& source)
{
    // The source is matched by address, so a new button bound to buttonCallback also needs a
    // branch here.
    if (&source == &closeButton) {
        close_panel();
    } else if (&source == &selectButton) {
        choose_network();
    } else if (&source == &rescanButton) {
        rescan();
    }
}

void wifi_configBase::updateItem(kit::DrawableListItemsInterface* items, int16_t drawable, int16_t item)
{
    // Only the drawable index is checked, as it indexes rows; the item index goes on unchecked,
    // and wifi_config::update_row tests it against the network list.
    if (items != &rows || drawable < 0 || drawable >= row_count) return;
    update_row(rows[drawable], item);
}
