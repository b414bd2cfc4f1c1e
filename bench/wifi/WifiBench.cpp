// Costs of reading the Wi-Fi module's replies.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "JsonFormat.h"
#include "JsonQuery.h"
#include "ScanReplyTarget.h"
#include "SimulatedWifiModule.h"
#include "WifiModuleStatus.h"
#include "WifiScanReply.h"

namespace {

const int32_t status_length = static_cast<int32_t>(std::strlen(kCannedStatusReply));
const int32_t scan_length = static_cast<int32_t>(std::strlen(kCannedScanReply));

void lookup_status_word(benchmark::State& state)
{
    for (auto _ : state) {
        const char* value = nullptr;
        int32_t length = 0;
        benchmark::DoNotOptimize(json_lookup(kCannedStatusReply, status_length, "$.result.wifi.status", &value, &length));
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
    networks.reserve(16);
    for (auto _ : state) {
        read_scan_reply(kCannedScanReply, scan_length, networks);
        benchmark::DoNotOptimize(networks.data());
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(read_scan_reply_list);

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

void format_config_set(benchmark::State& state)
{
    char request[200];
    for (auto _ : state) {
        benchmark::DoNotOptimize(json_format_to_buffer(request, sizeof request,
                                                       "{%Q:%Q, %Q:{%Q:{%Q:{%Q:{%Q:%Q, %Q:%Q}}}}\n", "method",
                                                       "config.set", "params", "config", "wifi", "sta", "pass",
                                                       "pa\"ssword", "ssid", "GL-MT300N-V2-284"));
    }
}
BENCHMARK(format_config_set);

}  // namespace
