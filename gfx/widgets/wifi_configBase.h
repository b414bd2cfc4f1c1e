#pragma once
// The layout of the Wi-Fi configuration panel: the shade over the whole
// display; the framed panel with its title, the link indicator, the network
// button (the joined network's name), five info lines and the close button;
// and, over it and hidden at start, the network chooser: its own shade and
// frame, the select and rescan buttons, the list of scanned networks (a
// scroll list of 8 reusable rows, 60 high), its title and the "Scanning
// Network..." notice. Buttons lead to the virtual handlers; the close button
// hides the panel here.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/BoxWithBorder.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/DrawableList.h"
#include "kit/widgets/FlexButton.h"
#include "kit/widgets/ScrollList.h"
#include "kit/widgets/TextArea.h"
#include "widgets/network_chooser_elem.h"
#include "widgets/Dialog_Shade.h"
#include "widgets/wifi_indicator.h"

class wifi_configBase : public kit::Container {
public:
    static constexpr int info_line_count = 5;
    static constexpr int16_t row_count = 8;
    // Wildcard buffer sizes (16-bit characters with the terminator).
    static constexpr int network_name_size = 33;
    static constexpr int info_sizes[info_line_count] = {65, 17, 17, 17, 13};  // IP, status, firmware, id, MAC

    wifi_configBase();
    const char* kind() const override { return "wifi_config"; }

protected:
    virtual void open_chooser() {}
    virtual void rescan() {}
    virtual void choose_network() {}
    virtual void update_row(network_chooser_elem& row, int16_t index)
    {
        (void)row;
        (void)index;
    }
    virtual void row_selected(int16_t index) { (void)index; }
    // Hides the panel and redraws.
    virtual void close_panel();

    Dialog_Shade shade;
    kit::Container panel;
    kit::Box panelFrame;
    kit::Box panelInner;
    kit::TextArea title;
    wifi_indicator linkIndicator;
    kit::FlexButton networkButton;
    kit::Container infoLines;
    kit::TextAreaWithOneWildcard infoTexts[info_line_count];
    kit::ButtonWithIcon closeButton;

    kit::Container networkChooser;
    Dialog_Shade chooserShade;
    kit::Container chooserPanel;
    kit::BoxWithBorder chooserFrame;
    kit::ButtonWithIcon selectButton;
    kit::ButtonWithIcon rescanButton;
    kit::ScrollList networkList;
    kit::DrawableListItems<network_chooser_elem, row_count> rows;
    kit::TextArea chooserTitle;
    kit::TextArea scanningNotice;

    char16_t networkNameText[network_name_size] = {};
    char16_t ipText[65] = {};
    char16_t statusText[17] = {};
    char16_t firmwareText[17] = {};
    char16_t idText[17] = {};
    char16_t macText[13] = {};
    char16_t* infoBuffers[info_line_count] = {ipText, statusText, firmwareText, idText, macText};

    // The list's item-update and item-selected callbacks (bound by the panel's initialize()).
    kit::Callback<wifi_configBase, kit::DrawableListItemsInterface*, int16_t, int16_t> updateItemCallback{
        this, &wifi_configBase::updateItem};
    kit::Callback<wifi_configBase, int16_t> itemSelectedCallback{this, &wifi_configBase::itemSelected};

private:
    void buttonClicked(const kit::AbstractButton& source);
    void networkButtonClicked(const kit::FlexButton&) { open_chooser(); }
    void updateItem(kit::DrawableListItemsInterface* items, int16_t drawable, int16_t item);
    void itemSelected(int16_t item) { row_selected(item); }

    kit::Callback<wifi_configBase, const kit::AbstractButton&> buttonCallback{this, &wifi_configBase::buttonClicked};
    kit::Callback<wifi_configBase, const kit::FlexButton&> networkButtonCallback{
        this, &wifi_configBase::networkButtonClicked};
};
