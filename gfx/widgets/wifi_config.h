#pragma once
// The Wi-Fi configuration panel of the settings screen: shows the module's
// state (the joined network on the network button, address, connection
// status, firmware, device id, MAC), and lets the user join a network: the
// network button opens the chooser and scans; the user picks a row and
// presses select; the password is typed on the keyboard (the entry opens
// empty) and Enter sends the station configuration to the module.
//
// Use (in the settings view):
//     wifi_config wifiPanel;                  // hidden; add it over the screen, below the keyboard
//     wifiPanel.set_keyboard(&keyboard);      // when a Wi-Fi module is fitted; without one, select only closes
//     wifiPanel.initialize();                 // once, in setupScreen()
//     wifiPanel.show();                       // from the Wi-Fi button
// and in the settings presenter, each tick:
//     if (wifiPanel.take_redraw_pending()) wifiPanel.invalidate();
//     compare wifi_module_status with wifiPanel.status_copy(); on a change
//     copy it there and call wifiPanel.refresh_status().
//
// A scan reply reaches the panel only while it exists: one that arrives
// after its screen was left is dropped. The password is kept (at most 31
// bytes of UTF-8, cut on a character boundary, always terminated) only for
// the request; it is never shown again.
#include <cstdint>
#include <vector>

#include "kit/Callback.h"
#include "widgets/wifi_configBase.h"
#include "wifi/ScanReplyTarget.h"
#include "wifi/WifiModuleStatus.h"
#include "wifi/WifiNetwork.h"

class CustomKeyboard;

class wifi_config : public wifi_configBase, public ScanReplyTarget {
public:
    static constexpr int password_size = 32;  // bytes with the terminator

    wifi_config();

    void set_keyboard(CustomKeyboard* keyboard) { keyboard_ = keyboard; }
    // Binds the list to its rows and callbacks, then shows the module status.
    void initialize() override;
    void show();

    // Copies the module status into the network button and the info lines.
    void refresh_status();

    // True once after a scan request or reply or after the chooser closed.
    bool take_redraw_pending();
    // The status the settings presenter last had the panel show.
    WifiModuleStatus& status_copy() { return statusCopy_; }

    const std::vector<WifiNetwork>& networks() const { return networks_; }
    int32_t selected_network() const { return selected_; }
    const char* password() const { return password_; }
    bool chooser_open() const { return networkChooser.isVisible(); }
    bool scanning() const { return scanningNotice.isVisible(); }
    // Row drawable `i` (0..7) of the list; item k is shown by row k % 8.
    const network_chooser_elem& row(int16_t i) const { return rows[i]; }
    const char16_t* network_name_text() const { return networkNameText; }
    const char16_t* info_text(int line) const { return infoBuffers[line]; }

    // ScanReplyTarget
    std::vector<WifiNetwork>& scanned_networks() override { return networks_; }
    void show_scanned_networks() override;

protected:
    void open_chooser() override;
    void rescan() override;
    void choose_network() override;
    void update_row(network_chooser_elem& row, int16_t index) override;
    void row_selected(int16_t index) override;

private:
    void start_scan();
    void connect();
    bool valid_selection() const;

    std::vector<WifiNetwork> networks_;
    int32_t selected_ = -1;
    bool redrawPending_ = false;
    char password_[password_size] = {};
    WifiModuleStatus statusCopy_{};
    CustomKeyboard* keyboard_ = nullptr;
    kit::Callback<wifi_config> connectCallback_{this, &wifi_config::connect};
};
