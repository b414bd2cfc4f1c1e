#pragma once
// One network that the Wi-Fi module saw in a scan.

#include <cstdint>
#include <string>

struct WifiNetwork {
    std::string ssid;
    std::string bssid;
    int32_t auth;  // the module's authentication mode number
    int32_t channel;
    int32_t rssi;  // dBm
};

// Values for an entry whose reply element lacks a number.
constexpr int32_t kUnknownWifiAuth = -1;
constexpr int32_t kUnknownWifiChannel = 0;
constexpr int32_t kUnknownWifiRssi = -128;
