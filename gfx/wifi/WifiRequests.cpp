#include "WifiRequests.h"

#include "JsonFormat.h"
#include "ScanReplyTarget.h"
#include "WifiModule.h"
#include "WifiModuleStatus.h"
#include "WifiScanReply.h"

int32_t next_request_id = 0;

namespace {

// Clears a buffer in a way the compiler may not drop as a dead store.
void wipe(char* buffer, int32_t size)
{
    volatile char* bytes = buffer;
    for (int32_t i = 0; i < size; ++i) {
        bytes[i] = 0;
    }
}

// A request without id or parameters.
bool send_plain(const char* method)
{
    char request[200];
    json_format_to_buffer(request, sizeof request, "{%Q:%Q, %Q:{}}\n", "method", method, "params");
    return wifi_send_request(request, nullptr, 0);
}

}  // namespace

bool send_status_request(WifiModuleStatus& status)
{
    char request[100];
    json_format_to_buffer(request, sizeof request, "{%Q:%d,%Q:%Q, %Q:{}}\n", "id", ++next_request_id, "method",
                          "sys.getinfo", "params");
    return wifi_send_request(request, handle_getinfo_reply, status_reply_context(status));
}

bool send_scan_request(const ScanReplyTarget& target)
{
    char request[100];
    json_format_to_buffer(request, sizeof request, "{%Q:%d,%Q:%Q, %Q:{}}\n", "id", ++next_request_id, "method",
                          "wifi.scan", "params");
    return wifi_send_request(request, handle_scan_reply, target.reply_handle());
}

bool send_config_set(const char* password, const char* network_name)
{
    char request[200];
    json_format_to_buffer(request, sizeof request, "{%Q:%Q, %Q:{%Q:{%Q:{%Q:{%Q:%Q, %Q:%Q}}}}\n", "method",
                          "config.set", "params", "config", "wifi", "sta", "pass", password, "ssid", network_name);
    const bool accepted = wifi_send_request(request, nullptr, 0);
    wipe(request, sizeof request);
    return accepted;
}

bool send_config_save()
{
    return send_plain("config.save");
}

bool send_reboot()
{
    return send_plain("sys.reboot");
}

void connect_to_network(const char* network_name, const char* password, const WifiModuleStatus& status)
{
    const bool had_address = status.link_state == kWifiGotIp;
    if (!send_config_set(password, network_name) || !had_address) {
        return;
    }
    if (send_config_save()) {
        send_reboot();
    }
}
