// Arbitrary replies through the two reply handlers and arbitrary requests
// through the simulated module.

#include <cstdint>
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

class Panel : public ScanReplyTarget {
public:
    std::vector<WifiNetwork> networks{WifiNetwork{"before", "b", 1, 2, 3}};
    int shown = 0;
    std::vector<WifiNetwork>& scanned_networks() override { return networks; }
    void show_scanned_networks() override { ++shown; }
};

template <size_t N>
void check_field(const char (&after)[N], const char (&before)[N], const char* reply, int32_t length,
                 const char* path, bool ignored)
{
    FUZZ_CHECK(std::memchr(after, '\0', N) != nullptr);  // always terminated
    char expected[N];
    if (ignored || json_read_string(reply, length, path, expected, N) < 0) {
        FUZZ_CHECK(std::memcmp(after, before, N) == 0);
    } else {
        FUZZ_CHECK(std::strcmp(after, expected) == 0);
    }
}

void check_status_reply(const char* reply, int32_t length)
{
    static const WifiModuleStatus before = [] {
        WifiModuleStatus status{};
        read_getinfo_reply(kCannedStatusReply, static_cast<int32_t>(std::strlen(kCannedStatusReply)), status);
        return status;
    }();
    WifiModuleStatus after = before;
    handle_getinfo_reply(reply, length, status_reply_context(after));

    const char* error = nullptr;
    int32_t error_length = 0;
    const bool ignored = json_lookup(reply, length, "$.error", &error, &error_length) != 0 && error_length > 0;
    check_field(after.sta_ip, before.sta_ip, reply, length, "$.result.wifi.sta_ip", ignored);
    check_field(after.ssid, before.ssid, reply, length, "$.result.wifi.ssid", ignored);
    check_field(after.status, before.status, reply, length, "$.result.wifi.status", ignored);
    check_field(after.fw_version, before.fw_version, reply, length, "$.result.fw_version", ignored);
    check_field(after.id, before.id, reply, length, "$.result.id", ignored);
    check_field(after.mac, before.mac, reply, length, "$.result.mac", ignored);
    FUZZ_CHECK(after.link_state == link_state_of(after.status));
    FUZZ_CHECK(after.link_state >= kWifiDisconnected && after.link_state <= kWifiConnecting);
}

void check_scan_reply(const char* reply, int32_t length)
{
    const char* list = nullptr;
    int32_t list_length = 0;
    const bool is_array = json_lookup(reply, length, "$.result", &list, &list_length) == kJsonArrayStart;

    Panel panel;
    handle_scan_reply(reply, length, panel.reply_handle());
    FUZZ_CHECK(panel.shown == (is_array ? 1 : 0));
    if (!is_array) {
        FUZZ_CHECK(panel.networks.size() == 1 && panel.networks[0].ssid == "before");
        return;
    }
    size_t elements = 0;
    for (int32_t offset = 0; (offset = json_next_element(list, list_length, offset, nullptr, nullptr, nullptr,
                                                         nullptr, nullptr)) > 0;) {
        ++elements;
    }
    FUZZ_CHECK(panel.networks.size() <= elements);
    for (const WifiNetwork& network : panel.networks) {
        FUZZ_CHECK(network.ssid.size() < static_cast<size_t>(length) && network.bssid.size() < static_cast<size_t>(length));
    }

    // A reply for a panel that is gone touches nothing.
    std::uintptr_t gone_handle = 0;
    {
        Panel gone;
        gone_handle = gone.reply_handle();
    }
    Panel other;
    handle_scan_reply(reply, length, gone_handle);
    FUZZ_CHECK(other.shown == 0 && other.networks.size() == 1);
}

void check_request(const char* data, size_t size)
{
    const std::string request(data, size);
    pending_replies().clear();
    const bool accepted = wifi_send_request(request.c_str(), handle_getinfo_reply, 0);
    char method[100];
    const bool has_method =
        json_read_string(request.c_str(), static_cast<int32_t>(std::strlen(request.c_str())), "$.method", method,
                         sizeof method) >= 0;
    FUZZ_CHECK(accepted == has_method);
    FUZZ_CHECK(pending_replies().size() <= 1);
    pending_replies().clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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
