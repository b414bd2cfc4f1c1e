#pragma once
// The requests that the user interface sends to the Wi-Fi module.

#include <cstdint>

struct WifiModuleStatus;
class ScanReplyTarget;

// Shared by "sys.getinfo" and "wifi.scan": each increments it first and sends
// the new value. Starts at 0 and is never reset.
extern int32_t next_request_id;

// "sys.getinfo"; the reply goes into `status`.
bool send_status_request(WifiModuleStatus& status);

// "wifi.scan"; the reply goes to `target` if it still exists by then.
bool send_scan_request(const ScanReplyTarget& target);

// Every request goes out as one line of valid JSON; one that would not fit
// its buffer (a very long, much-escaped password or network name) is not
// sent, and the call returns false.

// "config.set" with the station's password and network name. The password
// goes into this one request only and is wiped from the request buffer once
// sent.
bool send_config_set(const char* password, const char* network_name);
bool send_config_save();
bool send_reboot();

// Joins a network: "config.set"; then, only when the module had an address
// ("got ip") before and took the new setting, "config.save" and, if that was
// taken, "sys.reboot".
void connect_to_network(const char* network_name, const char* password, const WifiModuleStatus& status);
