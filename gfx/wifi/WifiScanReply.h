#pragma once
// Reading the Wi-Fi module's "wifi.scan" replies.

#include <cstdint>
#include <vector>

#include "WifiNetwork.h"

// Replaces `networks` with the reply's "result" array, in reply order.
// Returns false, leaving `networks` as it was, when "result" is not an array.
// An element without a string "ssid" and "bssid" is left out; "auth",
// "channel" and "rssi" take the integer part of their numbers.
bool read_scan_reply(const char* reply, int32_t length, std::vector<WifiNetwork>& networks);

// Reply handler of "wifi.scan": the context is a ScanReplyTarget's handle.
// A reply for a target that no longer exists is dropped untouched.
int handle_scan_reply(const char* reply, int32_t length, std::uintptr_t context);
