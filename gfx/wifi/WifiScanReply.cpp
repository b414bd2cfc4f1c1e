#include "WifiScanReply.h"

#include <limits>

#include "JsonQuery.h"
#include "JsonScan.h"
#include "ScanReplyTarget.h"

namespace {

// The decoded string at `path` of an element; false when it is no string.
bool read_text(const char* element, int32_t length, const char* path, std::string& text)
{
    const char* value = nullptr;
    int32_t value_length = 0;
    if (json_lookup(element, length, path, &value, &value_length) != kJsonString) {
        return false;
    }
    // The decoded text is never longer than the token without its quotes.
    text.resize(static_cast<size_t>(value_length - 1));
    const int32_t decoded = json_read_string(element, length, path, text.data(), value_length - 1);
    if (decoded < 0) {
        return false;
    }
    text.resize(static_cast<size_t>(decoded));
    return true;
}

// The integer part of the number at `path`, limited to 32 bits; `fallback`
// when the value is no number.
int32_t read_integer(const char* element, int32_t length, const char* path, int32_t fallback)
{
    const char* value = nullptr;
    int32_t value_length = 0;
    if (json_lookup(element, length, path, &value, &value_length) != kJsonNumber) {
        return fallback;
    }
    int32_t i = 0;
    const bool negative = value[0] == '-';
    if (value[0] == '-' || value[0] == '+') {
        ++i;
    }
    int64_t magnitude = 0;
    const int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < value_length && value[i] >= '0' && value[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (value[i] - '0');
        if (magnitude > limit) {
            magnitude = limit;
        }
    }
    const int64_t signed_value = negative ? -magnitude : magnitude;
    if (signed_value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(signed_value);
}

}  // namespace

bool read_scan_reply(const char* reply, int32_t length, std::vector<WifiNetwork>& networks)
{
    const char* list = nullptr;
    int32_t list_length = 0;
    if (json_lookup(reply, length, "$.result", &list, &list_length) != kJsonArrayStart) {
        return false;
    }
    networks.clear();
    int32_t offset = 0;
    int32_t value_offset = 0;
    int32_t value_length = 0;
    while ((offset = json_next_element(list, list_length, offset, nullptr, nullptr, &value_offset, &value_length,
                                       nullptr)) > 0) {
        const char* element = list + value_offset;
        WifiNetwork network{};
        if (!read_text(element, value_length, "$.ssid", network.ssid) ||
            !read_text(element, value_length, "$.bssid", network.bssid)) {
            continue;
        }
        network.auth = read_integer(element, value_length, "$.auth", kUnknownWifiAuth);
        network.channel = read_integer(element, value_length, "$.channel", kUnknownWifiChannel);
        network.rssi = read_integer(element, value_length, "$.rssi", kUnknownWifiRssi);
        networks.push_back(std::move(network));
    }
    return true;
}

int handle_scan_reply(const char* reply, int32_t length, std::uintptr_t context)
{
    ScanReplyTarget* target = ScanReplyTarget::find(context);
    if (target == nullptr) {
        return 0;  // the panel that asked is gone
    }
    if (read_scan_reply(reply, length, target->scanned_networks())) {
        target->show_scanned_networks();
    }
    return 0;
}
