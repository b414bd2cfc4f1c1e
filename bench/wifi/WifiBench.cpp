// Costs of reading the Wi-Fi module's replies.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "JsonFormat.h"
#include "JsonQuery.h"
#include "ScanReplyTarget.h"
#include "SimulatedWifiModule.h"
#include "WifiModule.h"
#include "WifiModuleStatus.h"
#include "WifiRequests.h"
#include "WifiScanReply.h"

namespace {

// The readers take an explicit length, so the terminating zero is left out. Measuring once here
// keeps strlen out of the timed loops.
const int32_t status_length = static_cast<int32_t>(std::strlen(kCannedStatusReply));
const int32_t scan_length = static_cast<int32_t>(std::strlen(kCannedScanReply));

void lookup_status_word(benchmark::State& state)
{
    for (auto _ : state) {
        const char* value = nullptr;
        int32_t length = 0;
        // Both the return value and the pointer written through the out parameter are kept alive;
        // otherwise the optimiser could drop work whose result nobody reads.
        benchmark::DoNotOptimize(
            json_lookup(kCannedStatusReply, status_length, "$.result.wifi.status", &value, &length));
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * status_length);
}
BENCHMARK(lookup_status_word);

void read_status_reply(benchmark::State& state)
{
    WifiModuleStatus status{};
    for (auto _ : state) {
        read_getinfo_reply(kCannedStatusReply, status_length, status);
        benchmark::DoNotOptimize(status);
    }
}
BENCHMARK(read_status_reply);

void read_scan_reply_list(benchmark::State& state)
{
    std::vector<WifiNetwork> networks;
    // Room beyond the eight networks counted below is taken before timing, so growth of the list
    // itself stays out of the figure.
    networks.reserve(16);
    for (auto _ : state) {
        read_scan_reply(kCannedScanReply, scan_length, networks);
        benchmark::DoNotOptimize(networks.data());
    }
    // The 8 is written by hand and not checked against the parsed list: a canned reply with
    // another number of networks needs a new factor here and in handle_canned_scan_reply.
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(read_scan_reply_list);

// A scan reply listing `count` networks, as a module in a crowded place
// might send.
std::string crowded_scan_reply(int count)
{
    std::string reply = "{\"id\":2,\"src\":\"ZX_QRT_AB1413C8\",\"result\":[";
    for (int i = 0; i < count; ++i) {
        char element[160];
        // For i = 300 this gives Network-00300, an address with 01:2c in the middle, auth 0,
        // channel 2 and rssi -50. With five-digit numbers an element takes at most 86 characters,
        // so the buffer does not cut it off.
        std::snprintf(element, sizeof element,
                      "%s{\"ssid\":\"Network-%05d\",\"bssid\":\"94:83:c4:%02x:%02x:de\",\"auth\":%d,"
                      "\"channel\":%d,\"rssi\":%d}",
                      i == 0 ? "" : ",", i, (i >> 8) & 0xff, i & 0xff, i % 5, 1 + i % 13, -30 - i % 70);
        reply += element;
    }
    reply += "]}";
    return reply;
}

// The whole list of a crowded reply; bytes processed are the reply's, so the
// figure reads as time per 100 KB of reply.
void read_crowded_scan_reply(benchmark::State& state)
{
    const std::string reply = crowded_scan_reply(static_cast<int>(state.range(0)));
    std::vector<WifiNetwork> networks;
    for (auto _ : state) {
        read_scan_reply(reply.data(), static_cast<int32_t>(reply.size()), networks);
        benchmark::DoNotOptimize(networks.data());
    }
    // The list is reused by all passes, yet must end with the count of a single reply, so a reader
    // that appended instead of replacing would also fail here.
    if (networks.size() != static_cast<size_t>(state.range(0))) {
        state.SkipWithError("the crowded reply did not give one entry per network");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(reply.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(read_crowded_scan_reply)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

class Panel : public ScanReplyTarget {
public:
    std::vector<WifiNetwork> networks;
    int shown = 0;
    std::vector<WifiNetwork>& scanned_networks() override { return networks; }
    void show_scanned_networks() override { ++shown; }
};

void handle_canned_scan_reply(benchmark::State& state)
{
    Panel panel;
    for (auto _ : state) {
        handle_scan_reply(kCannedScanReply, scan_length, panel.reply_handle());
        benchmark::DoNotOptimize(panel.networks.data());
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(handle_canned_scan_reply);

// Takes every request and does nothing with it.
class AcceptingModule : public WifiModule {
public:
    // Reports the request as accepted but never calls the reply handler, so only the sender's own
    // work is timed.
    bool send_request(const char* request, ReplyHandler, std::uintptr_t) override
    {
        benchmark::DoNotOptimize(request);
        return true;
    }
};

// Formatting, sending and wiping the request that carries the password.
void format_config_set(benchmark::State& state)
{
    AcceptingModule module;
    // send_config_set is given no module, so one has to be installed before the loop.
    install_wifi_module(&module);
    for (auto _ : state) {
        // The quote inside the first argument is a character that JSON strings must escape.
        benchmark::DoNotOptimize(send_config_set("pa\"ssword", "GL-MT300N-V2-284"));
    }
    // The module is a local object; leaving it installed would leave a dangling pointer after the
    // return.
    install_wifi_module(nullptr);
}
BENCHMARK(format_config_set);

}  // namespace
