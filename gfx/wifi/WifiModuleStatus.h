#pragma once
// The Wi-Fi module's last reported state, filled from its "sys.getinfo"
// replies.

#include <cstdint>

enum WifiLinkState : int32_t {
    kWifiDisconnected = 0,
    kWifiConnected = 1,
    kWifiGotIp = 2,
    kWifiConnecting = 3,
};

// Texts are zero-terminated and always fit their fields.
struct WifiModuleStatus {
    int32_t link_state;
    char fw_version[17];
    char sta_ip[65];
    char ssid[33];
    char status[17];
    char id[17];
    char mac[13];
};

// The application's record; zero-filled at start-up.
extern WifiModuleStatus wifi_module_status;

// The link state that a status text stands for (exact, case-sensitive);
// anything unknown counts as disconnected.
int32_t link_state_of(const char* status_text);

// Takes a status reply into `status`, whole or not at all: a reply with a
// non-empty "error", or with any of the fields present but not a string
// that fits its field (wrong type, too long, unsupported escape), changes
// nothing. Otherwise each field that the reply carries takes its value, a
// field that it lacks keeps what it held, and `link_state` follows the
// status text.
void read_getinfo_reply(const char* reply, int32_t length, WifiModuleStatus& status);

// Reply handler of "sys.getinfo"; the context is status_reply_context().
int handle_getinfo_reply(const char* reply, int32_t length, std::uintptr_t context);

std::uintptr_t status_reply_context(WifiModuleStatus& status);
