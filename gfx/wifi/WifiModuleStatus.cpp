#include "WifiModuleStatus.h"

#include <cstring>

#include "JsonQuery.h"
#include "JsonScan.h"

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
    // Every field is read into a copy, and the copy replaces the record only
    // when no field was bad: a reply is taken whole or not at all, so the
    // record never pairs a new link state with the previous network's name.
    WifiModuleStatus next = status;
    const struct {
        const char* path;
        char* field;
        int32_t size;
    } fields[] = {
        {"$.result.wifi.sta_ip", next.sta_ip, sizeof next.sta_ip},
        {"$.result.wifi.ssid", next.ssid, sizeof next.ssid},
        {"$.result.wifi.status", next.status, sizeof next.status},
        {"$.result.fw_version", next.fw_version, sizeof next.fw_version},
        {"$.result.id", next.id, sizeof next.id},
        {"$.result.mac", next.mac, sizeof next.mac},
    };
    for (const auto& f : fields) {
        const char* value = nullptr;
        int32_t value_length = 0;
        const int type = json_lookup(reply, length, f.path, &value, &value_length);
        if (type == 0) {
            continue;  // not in this reply: the field keeps what it held
        }
        if (type != kJsonString || json_decode_string(value, value_length, f.field, f.size) < 0) {
            return;  // not a string, too long for its field or badly escaped
        }
    }
    next.link_state = link_state_of(next.status);
    status = next;
}

int handle_getinfo_reply(const char* reply, int32_t length, std::uintptr_t context)
{
    auto* status = reinterpret_cast<WifiModuleStatus*>(context);
    if (status != nullptr) {
        read_getinfo_reply(reply, length, *status);
    }
    return 0;
}

std::uintptr_t status_reply_context(WifiModuleStatus& status) { return reinterpret_cast<std::uintptr_t>(&status); }
