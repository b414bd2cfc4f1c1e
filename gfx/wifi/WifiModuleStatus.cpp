#include "WifiModuleStatus.h"

#include <cstring>

#include "JsonQuery.h"

WifiModuleStatus wifi_module_status{};

int32_t link_state_of(const char* status_text)
{
    struct Name {
        const char* text;
        int32_t state;
    };
    static const Name names[] = {
        {"disconnected", kWifiDisconnected},
        {"connected", kWifiConnected},
        {"connecting", kWifiConnecting},
        {"got ip", kWifiGotIp},
    };
    for (const Name& name : names) {
        if (std::strcmp(status_text, name.text) == 0) {
            return name.state;
        }
    }
    return kWifiDisconnected;
}

void read_getinfo_reply(const char* reply, int32_t length, WifiModuleStatus& status)
{
    const char* error = nullptr;
    int32_t error_length = 0;
    if (json_lookup(reply, length, "$.error", &error, &error_length) != 0 && error_length > 0) {
        return;
    }
    // A value that is missing, not a string or too long leaves its field as
    // it was: json_read_string writes nothing when it fails.
    json_read_string(reply, length, "$.result.wifi.sta_ip", status.sta_ip, sizeof status.sta_ip);
    json_read_string(reply, length, "$.result.wifi.ssid", status.ssid, sizeof status.ssid);
    json_read_string(reply, length, "$.result.wifi.status", status.status, sizeof status.status);
    json_read_string(reply, length, "$.result.fw_version", status.fw_version, sizeof status.fw_version);
    json_read_string(reply, length, "$.result.id", status.id, sizeof status.id);
    json_read_string(reply, length, "$.result.mac", status.mac, sizeof status.mac);
    status.link_state = link_state_of(status.status);
}

int handle_getinfo_reply(const char* reply, int32_t length, std::uintptr_t context)
{
    auto* status = reinterpret_cast<WifiModuleStatus*>(context);
    if (status != nullptr) {
        read_getinfo_reply(reply, length, *status);
    }
    return 0;
}

std::uintptr_t status_reply_context(WifiModuleStatus& status)
{
    return reinterpret_cast<std::uintptr_t>(&status);
}
