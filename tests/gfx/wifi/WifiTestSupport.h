#pragma once
// Shared pieces of the Wi-Fi tests: a fresh start for the module's globals,
// modules that record what was sent, and a stand-in for the Wi-Fi panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReplyQueue.h"
#include "ScanReplyTarget.h"
#include "SimulatedWifiModule.h"
#include "WifiModule.h"
#include "WifiModuleStatus.h"
#include "WifiRequests.h"

// Puts back the start-up state of everything the Wi-Fi code shares.
class WifiGlobals : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset()
    {
        pending_replies().clear();
        next_request_id = 0;
        wifi_module_status = WifiModuleStatus{};
        install_wifi_module(nullptr);
        reset_simulated_link();
    }

    // Runs application ticks from `from_ms` to `to_ms` (exclusive), 20 ms
    // apart, delivering pending replies as the application tick does.
    static void run_ticks(int32_t from_ms, int32_t to_ms)
    {
        for (int32_t now = from_ms; now < to_ms; now += 20) {
            deliver_pending_reply(now);
        }
    }
};

// Records every request and accepts or refuses by method position.
class RecordingModule : public WifiModule {
public:
    std::vector<std::string> requests;
    std::vector<bool> answers;  // per request; missing entries accept

    bool send_request(const char* request, ReplyHandler, std::uintptr_t) override
    {
        const size_t index = requests.size();
        requests.emplace_back(request);
        return index >= answers.size() || answers[index];
    }
};

// Passes every request on to a simulated module, whose answer counts, and
// keeps a copy of each.
class ListeningModule : public WifiModule {
public:
    std::vector<std::string> requests;
    std::vector<bool> answers;

    bool send_request(const char* request, ReplyHandler handler, std::uintptr_t context) override
    {
        requests.emplace_back(request);
        answers.push_back(module_.send_request(request, handler, context));
        return answers.back();
    }

private:
    SimulatedWifiModule module_;
};

// Stands in for the Wi-Fi panel.
class FakePanel : public ScanReplyTarget {
public:
    std::vector<WifiNetwork> networks;
    int shown = 0;

    std::vector<WifiNetwork>& scanned_networks() override { return networks; }
    void show_scanned_networks() override { ++shown; }
};
