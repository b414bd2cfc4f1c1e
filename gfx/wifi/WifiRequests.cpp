#include "WifiRequests.h"

#include <cstdarg>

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

// Stores what fits the request buffer but counts the whole text.
int32_t request_output(const char* text, int32_t length, void* user)
{
    json_buffer_output(text, length, user);
    return length;
}

// Formats a request line into `buffer`. False when the whole line does not
// fit: a cut line is no valid request and is never sent.
bool format_request(char* buffer, int32_t size, const char* format, ...)
{
    buffer[0] = '\0';
    JsonBufferOutput out{buffer, size, 0};
    va_list arguments;
    va_start(arguments, format);
    const int32_t full_length = json_format(request_output, &out, format, arguments);
    va_end(arguments);
    return full_length < size;
}

// A request without id or parameters.
bool send_plain(const char* method)
{
    char request[200];
    return format_request(request, sizeof request, "{%Q:%Q, %Q:{}}\n", "method", method, "params") &&
           wifi_send_request(request, nullptr, 0);
}

}  // namespace

bool send_status_request(WifiModuleStatus& status)
{
    char request[100];
    return format_request(request, sizeof request, "{%Q:%d,%Q:%Q, %Q:{}}\n", "id", ++next_request_id, "method",
                          "sys.getinfo", "params") &&
           wifi_send_request(request, handle_getinfo_reply, status_reply_context(status));
}

bool send_scan_request(const ScanReplyTarget& target)
{
    char request[100];
    return format_request(request, sizeof request, "{%Q:%d,%Q:%Q, %Q:{}}\n", "id", ++next_request_id, "method",
                          "wifi.scan", "params") &&
           wifi_send_request(request, handle_scan_reply, target.reply_handle());
}

bool send_config_set(const char* password, const char* network_name)
{
    // {"method":"config.set", "params":{"config":{"wifi":{"sta":{"pass":…, "ssid":…}}}}}
    char request[200];
    const bool accepted =
        format_request(request, sizeof request, "{%Q:%Q, %Q:{%Q:{%Q:{%Q:{%Q:%Q, %Q:%Q}}}}}\n", "method", "config.set",
                       "params", "config", "wifi", "sta", "pass", password, "ssid", network_name) &&
        wifi_send_request(request, nullptr, 0);
    wipe(request, sizeof request);
    return accepted;
}

bool send_config_save() { return send_plain("config.save"); }

bool send_reboot() { return send_plain("sys.reboot"); }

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
