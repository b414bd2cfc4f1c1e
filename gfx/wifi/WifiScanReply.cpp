#include "WifiScanReply.h"

#include <limits>

#include "JsonElementWalk.h"
#include "JsonQuery.h"
#include "JsonScan.h"
#include "ScanReplyTarget.h"

namespace {

// The fields of a network element, by member name.
enum NetworkField { kSsid, kBssid, kAuth, kChannel, kRssi, kNetworkFieldCount };
const char* const network_field_names[kNetworkFieldCount] = {"ssid", "bssid", "auth", "channel", "rssi"};

// The decoded text of the string value `value` (with its quotes); false for
// an escape that is not supported.
bool read_text(const char* value, int32_t value_length, std::string& text)
{
    // The decoded text is never longer than the token without its quotes.
    text.resize(static_cast<size_t>(value_length - 1));
    const int32_t decoded = json_decode_string(value, value_length, text.data(), value_length - 1);
    if (decoded < 0) {
        return false;
    }
    text.resize(static_cast<size_t>(decoded));
    return true;
}

// The integer part of the number `value`, limited to 32 bits.
int32_t integer_of(const char* value, int32_t value_length)
{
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

// Reads one element of the list in a single walk over its members. As with
// a path lookup, only the first member of each name counts. False when the
// element has no string "ssid" and "bssid".
bool read_network(const JsonElementWalk& list, const JsonElement& element, WifiNetwork& network)
{
    JsonElementWalk walk{};
    if (!json_walk_enter(list, element, walk) || walk.is_array) {
        return false;
    }
    JsonElement fields[kNetworkFieldCount]{};
    bool present[kNetworkFieldCount]{};
    JsonElement member{};
    while (json_walk_next(walk, member)) {
        for (int f = 0; f < kNetworkFieldCount; ++f) {
            if (!present[f] && json_key_is(walk, member, network_field_names[f])) {
                present[f] = true;
                fields[f] = member;
                break;
            }
        }
    }
    for (const NetworkField f : {kSsid, kBssid}) {
        if (!present[f] || fields[f].value_type != kJsonString) {
            return false;
        }
    }
    if (!read_text(walk.text + fields[kSsid].value_offset, fields[kSsid].value_length, network.ssid) ||
        !read_text(walk.text + fields[kBssid].value_offset, fields[kBssid].value_length, network.bssid)) {
        return false;
    }
    const struct {
        NetworkField field;
        int32_t* out;
        int32_t fallback;
    } numbers[] = {
        {kAuth, &network.auth, kUnknownWifiAuth},
        {kChannel, &network.channel, kUnknownWifiChannel},
        {kRssi, &network.rssi, kUnknownWifiRssi},
    };
    for (const auto& n : numbers) {
        const JsonElement& value = fields[n.field];
        const bool is_number = present[n.field] && value.value_type == kJsonNumber;
        *n.out = is_number ? integer_of(walk.text + value.value_offset, value.value_length) : n.fallback;
    }
    return true;
}

// Finds the reply's "result" (the first member of that name, as a path
// lookup does) and begins a walk over it; false unless it is an array.
bool begin_result_walk(const char* reply, int32_t length, JsonElementWalk& list)
{
    JsonElementWalk root{};
    if (!json_walk_begin(root, reply, length) || root.is_array) {
        return false;
    }
    JsonElement member{};
    while (json_walk_next(root, member)) {
        if (json_key_is(root, member, "result")) {
            return member.value_type == kJsonArrayStart && json_walk_enter(root, member, list);
        }
    }
    return false;
}

}  // namespace

// One pass checks the whole reply; the list and each network are then read
// in steps that each take only their own text, so the time grows linearly
// with the number of networks.
bool read_scan_reply(const char* reply, int32_t length, std::vector<WifiNetwork>& networks)
{
    JsonElementWalk list{};
    if (!begin_result_walk(reply, length, list)) {
        return false;
    }
    networks.clear();
    JsonElement element{};
    while (json_walk_next(list, element)) {
        WifiNetwork network{};
        if (read_network(list, element, network)) {
            networks.push_back(std::move(network));
        }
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
