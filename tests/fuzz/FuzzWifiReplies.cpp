// Arbitrary replies through the two reply handlers and arbitrary requests
// through the simulated module.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "JsonQuery.h"
#include "JsonScan.h"
#include "ReplyQueue.h"
#include "ScanReplyTarget.h"
#include "SimulatedWifiModule.h"
#include "WifiModule.h"
#include "WifiModuleStatus.h"
#include "WifiScanReply.h"

namespace {

// Stands in for the screen that receives a scan. It starts with one entry named "before", so a
// check can tell an untouched list from a replaced one, and it counts how often it is shown.
class Panel : public ScanReplyTarget {
public:
    std::vector<WifiNetwork> networks{WifiNetwork{"before", "b", 1, 2, 3}};
    int shown = 0;
    std::vector<WifiNetwork>& scanned_networks() override { return networks; }
    void show_scanned_networks() override { ++shown; }
};

// How the reply sets one field: absent, good (a string that fits) or bad.
enum class FieldValue { kAbsent, kGood, kBad };

// Classifies a field by lookup first and string read second. A value that is there but is not a
// string, or does not fit in N bytes with its terminator, is bad. N comes from the struct's own
// array, so the limit matches the real field.
template <size_t N>
FieldValue field_value(const char* reply, int32_t length, const char* path, char (&expected)[N])
{
    if (json_lookup(reply, length, path, nullptr, nullptr) == 0) {
        return FieldValue::kAbsent;
    }
    return json_read_string(reply, length, path, expected, N) < 0 ? FieldValue::kBad : FieldValue::kGood;
}

// Compares one field after the handler ran: unchanged if the reply was refused or did not name it,
// otherwise equal to the text read independently.
template <size_t N>
void check_field(const char (&after)[N], const char (&before)[N], FieldValue value, const char (&expected)[N],
                 bool refused)
{
    // Must come before the strcmp below, which would run past an array without a terminator.
    FUZZ_CHECK(std::memchr(after, '\0', N) != nullptr);  // always terminated
    if (refused || value == FieldValue::kAbsent) {
        FUZZ_CHECK(std::memcmp(after, before, N) == 0);
    } else {
        FUZZ_CHECK(std::strcmp(after, expected) == 0);
    }
}

// Applies the reply to a filled status and predicts the outcome from separate path lookups. One
// bad field refuses the whole reply: a good mac beside an ssid that is too long must not be stored
// either.
void check_status_reply(const char* reply, int32_t length)
{
    // Built once from the canned reply, so the fields start with known content and a wrongly
    // cleared one shows up.
    static const WifiModuleStatus before = [] {
        WifiModuleStatus status{};
        read_getinfo_reply(kCannedStatusReply, static_cast<int32_t>(std::strlen(kCannedStatusReply)), status);
        return status;
    }();
    WifiModuleStatus after = before;
    handle_getinfo_reply(reply, length, status_reply_context(after));

    // A reply is taken whole or not at all.
    WifiModuleStatus expected{};
    // The order matters, as the checks below pick these results by index.
    const FieldValue values[] = {
        field_value(reply, length, "$.result.wifi.sta_ip", expected.sta_ip),
        field_value(reply, length, "$.result.wifi.ssid", expected.ssid),
        field_value(reply, length, "$.result.wifi.status", expected.status),
        field_value(reply, length, "$.result.fw_version", expected.fw_version),
        field_value(reply, length, "$.result.id", expected.id),
        field_value(reply, length, "$.result.mac", expected.mac),
    };
    const char* error = nullptr;
    int32_t error_length = 0;
    // A value of any type at this path refuses the reply, even when every field is good.
    bool refused = json_lookup(reply, length, "$.error", &error, &error_length) != 0 && error_length > 0;
    for (const FieldValue value : values) {
        refused = refused || value == FieldValue::kBad;
    }
    if (refused) {
        // Compares the whole struct, so it also covers link_state, which the field checks leave
        // out.
        FUZZ_CHECK(std::memcmp(&after, &before, sizeof after) == 0);
    }
    check_field(after.sta_ip, before.sta_ip, values[0], expected.sta_ip, refused);
    check_field(after.ssid, before.ssid, values[1], expected.ssid, refused);
    check_field(after.status, before.status, values[2], expected.status, refused);
    check_field(after.fw_version, before.fw_version, values[3], expected.fw_version, refused);
    check_field(after.id, before.id, values[4], expected.id, refused);
    check_field(after.mac, before.mac, values[5], expected.mac, refused);
    // The state is derived from the status text, so the two must agree whether or not the reply
    // was taken.
    FUZZ_CHECK(after.link_state == link_state_of(after.status));
    FUZZ_CHECK(after.link_state >= kWifiDisconnected && after.link_state <= kWifiConnecting);
}

// The list as the path lookups read it, one element after the other from the
// list's start: slow, but plainly right.
bool reference_scan_list(const char* reply, int32_t length, std::vector<WifiNetwork>& networks)
{
    const char* list = nullptr;
    int32_t list_length = 0;
    // Anything but an array returns false before networks is cleared.
    if (json_lookup(reply, length, "$.result", &list, &list_length) != kJsonArrayStart) {
        return false;
    }
    networks.clear();
    int32_t value_offset = 0;
    int32_t value_length = 0;
    // Offsets count from the list's start, not the reply's, and a result of 0 ends the loop.
    for (int32_t offset = 0; (offset = json_next_element(list, list_length, offset, nullptr, nullptr, &value_offset,
                                                         &value_length, nullptr)) > 0;) {
        const char* element = list + value_offset;
        WifiNetwork network{};
        // As large as the largest input. A string token loses its two quotes when decoded, so it
        // fits, and a failed read here never means too long.
        char text[1 << 16];
        const auto read_text = [&](const char* path, std::string& out) {
            const int32_t read = json_read_string(element, value_length, path, text, sizeof text);
            out.assign(text, read < 0 ? 0 : static_cast<size_t>(read));
            return read >= 0;
        };
        // An element needs both texts to count; missing numbers below just get their fallback.
        if (!read_text("$.ssid", network.ssid) || !read_text("$.bssid", network.bssid)) {
            continue;
        }
        const auto read_number = [&](const char* path, int32_t fallback) {
            const char* value = nullptr;
            int32_t value_length_ = 0;
            // A number written as a string, such as "6" in quotes, also gets the fallback.
            if (json_lookup(element, value_length, path, &value, &value_length_) != kJsonNumber) {
                return fallback;
            }
            // The integer part of the number's text, as the C library reads it.
            const long long whole =
                std::strtoll(std::string(value, static_cast<size_t>(value_length_)).c_str(), nullptr, 10);
            // strtoll stops at the first character that is not a digit, so -61.9 gives -61 and 1e3
            // gives 1. Larger values are held at the int32_t limits: 99999999999 becomes
            // 2147483647.
            return static_cast<int32_t>(std::clamp<long long>(whole, INT32_MIN, INT32_MAX));
        };
        network.auth = read_number("$.auth", kUnknownWifiAuth);
        network.channel = read_number("$.channel", kUnknownWifiChannel);
        network.rssi = read_number("$.rssi", kUnknownWifiRssi);
        networks.push_back(network);
    }
    return true;
}

// Runs the handler on a panel and compares its list, entry by entry and in order, with the one
// from reference_scan_list. Then it sends the same reply to a panel that no longer exists.
void check_scan_reply(const char* reply, int32_t length)
{
    const char* list = nullptr;
    int32_t list_length = 0;
    const bool is_array = json_lookup(reply, length, "$.result", &list, &list_length) == kJsonArrayStart;

    Panel panel;
    handle_scan_reply(reply, length, panel.reply_handle());
    // An array shows the list exactly once, even if it is empty; anything else must not show it.
    FUZZ_CHECK(panel.shown == (is_array ? 1 : 0));
    if (!is_array) {
        FUZZ_CHECK(panel.networks.size() == 1 && panel.networks[0].ssid == "before");
        return;
    }
    size_t elements = 0;
    for (int32_t offset = 0;
         (offset = json_next_element(list, list_length, offset, nullptr, nullptr, nullptr, nullptr, nullptr)) > 0;) {
        ++elements;
    }
    // An upper bound only, since elements without an ssid or bssid are dropped.
    FUZZ_CHECK(panel.networks.size() <= elements);
    // The one-pass reader takes exactly what element-by-element lookups take.
    std::vector<WifiNetwork> reference;
    FUZZ_CHECK(reference_scan_list(reply, length, reference));
    FUZZ_CHECK(reference.size() == panel.networks.size());
    for (size_t i = 0; i < reference.size(); ++i) {
        const WifiNetwork& a = reference[i];
        const WifiNetwork& b = panel.networks[i];
        FUZZ_CHECK(a.ssid == b.ssid && a.bssid == b.bssid && a.auth == b.auth && a.channel == b.channel &&
                   a.rssi == b.rssi);
    }
    for (const WifiNetwork& network : panel.networks) {
        // Each text came from between quotes in the reply, so it must be shorter than the reply.
        FUZZ_CHECK(network.ssid.size() < static_cast<size_t>(length) &&
                   network.bssid.size() < static_cast<size_t>(length));
    }

    // A reply for a panel that is gone touches nothing.
    std::uintptr_t gone_handle = 0;
    {
        // Destroyed at the closing brace, while its handle lives on.
        Panel gone;
        gone_handle = gone.reply_handle();
    }
    // Created after the other is gone, so it may take the same stack space. A stale handle must
    // not reach it even then.
    Panel other;
    handle_scan_reply(reply, length, gone_handle);
    FUZZ_CHECK(other.shown == 0 && other.networks.size() == 1);
}

// Replies seen by record_reply during one input, kept as pointers so they can be compared with the
// canned texts by address.
std::vector<const char*> delivered;

int record_reply(const char* reply, int32_t, std::uintptr_t context)
{
    FUZZ_CHECK(context == 7);
    delivered.push_back(reply);
    return 0;
}

// Sends one request to the simulated module, works out from its method which canned reply is due,
// and checks that exactly this reply is queued and later delivered.
void check_request(const char* data, size_t size)
{
    const std::string request(data, size);
    // The queue outlives one input, so leftovers would upset the size check below.
    pending_replies().clear();
    // Each input starts from the module's canned link: a join started by an
    // earlier input ("config.set") must not change this input's status reply.
    reset_simulated_link();
    const bool accepted = wifi_send_request(request.c_str(), record_reply, 7);
    // The module gets a plain C string, so a zero byte in the input ends the request. The length
    // is measured the same way to judge the same text.
    const auto length = static_cast<int32_t>(std::strlen(request.c_str()));
    char method[100];
    const bool has_method = json_read_string(request.c_str(), length, "$.method", method, sizeof method) >= 0;
    // A method of 100 bytes or more does not fit here and reads as missing, so the module must
    // refuse it as well.
    FUZZ_CHECK(accepted == has_method);
    FUZZ_CHECK(delivered.empty());  // never inside the send

    // Which canned reply, if any, the method asks for.
    const char* expected = nullptr;
    if (has_method && std::strcmp(method, "wifi.scan") == 0) {
        expected = kCannedScanReply;
    } else if (has_method && std::strcmp(method, "sys.getinfo") == 0) {
        expected = kCannedStatusReply;
    } else if (has_method && std::strcmp(method, "config.get") == 0) {
        // This method has a canned reply just for the key "wifi"; with another key the request is
        // accepted but nothing is queued.
        char key[100];
        if (json_read_string(request.c_str(), length, "$.params.key", key, sizeof key) >= 0 &&
            std::strcmp(key, "wifi") == 0) {
            expected = kCannedConfigReply;
        }
    }
    FUZZ_CHECK(pending_replies().size() == (expected != nullptr ? 1u : 0u));
    if (expected != nullptr) {
        pending_replies().deliver(1001);
        // Compares addresses: the callback must get the canned text itself, not a copy.
        FUZZ_CHECK(delivered.size() == 1 && delivered[0] == expected);
    }
    // Global state again, which the next input expects to find empty.
    delivered.clear();
    pending_replies().clear();
}

}  // namespace

// The same bytes serve first as a reply to both handlers and then as a request.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The text buffer in reference_scan_list relies on this limit, so the two must change
    // together.
    if (size > 1 << 16) {
        return 0;
    }
    const char* reply = reinterpret_cast<const char*>(data);
    const auto length = static_cast<int32_t>(size);
    check_status_reply(reply, length);
    check_scan_reply(reply, length);
    check_request(reply, size);
    return 0;
}
