#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WifiStatusPoll.h"
#include "WifiTestSupport.h"

using WifiRequests = WifiGlobals;

TEST_F(WifiRequests, RequestTextsAndIds)
{
    RecordingModule module;
    install_wifi_module(&module);
    FakePanel panel;
    WifiModuleStatus status{};
    send_status_request(status);
    send_status_request(status);
    send_scan_request(panel);
    send_status_request(status);
    send_config_set("pa\"ss\\w\n", "My \"Net\"");
    send_config_save();
    send_reboot();
    const std::vector<std::string> expected = {
        "{\"id\":1,\"method\":\"sys.getinfo\", \"params\":{}}\n",
        "{\"id\":2,\"method\":\"sys.getinfo\", \"params\":{}}\n",
        "{\"id\":3,\"method\":\"wifi.scan\", \"params\":{}}\n",
        "{\"id\":4,\"method\":\"sys.getinfo\", \"params\":{}}\n",
        R"({"method":"config.set", "params":{"config":{"wifi":{"sta":{"pass":"pa\"ss\\w\n", "ssid":"My \"Net\""}}}})"
        "\n",
        "{\"method\":\"config.save\", \"params\":{}}\n",
        "{\"method\":\"sys.reboot\", \"params\":{}}\n",
    };
    EXPECT_EQ(module.requests, expected);
    EXPECT_EQ(next_request_id, 4);
}

TEST_F(WifiRequests, ConnectSequenceDependsOnLinkStateAndAnswers)
{
    const struct {
        int32_t link_state;
        std::vector<bool> answers;
        std::vector<std::string> methods;
    } cases[] = {
        {kWifiDisconnected, {}, {"config.set"}},
        {kWifiConnected, {}, {"config.set"}},
        {kWifiConnecting, {}, {"config.set"}},
        {kWifiGotIp, {}, {"config.set", "config.save", "sys.reboot"}},
        {kWifiGotIp, {false}, {"config.set"}},
        {kWifiGotIp, {true, false}, {"config.set", "config.save"}},
    };
    for (const auto& c : cases) {
        RecordingModule module;
        module.answers = c.answers;
        install_wifi_module(&module);
        WifiModuleStatus status{};
        status.link_state = c.link_state;
        connect_to_network("Net", "secret", status);
        std::vector<std::string> methods;
        for (const std::string& r : module.requests) {
            const size_t start = r.find("\"method\":\"") + 10;
            methods.push_back(r.substr(start, r.find('"', start) - start));
        }
        EXPECT_EQ(methods, c.methods) << "link state " << c.link_state;
    }
}

TEST_F(WifiRequests, PasswordReachesOnlyTheRequest)
{
    RecordingModule module;
    install_wifi_module(&module);
    WifiModuleStatus status{};
    status.link_state = kWifiGotIp;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    connect_to_network("Net", "Tr0ub4dor&3", status);
    const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.find("Tr0ub4dor"), std::string::npos);
    ASSERT_EQ(module.requests.size(), 3u);
    EXPECT_NE(module.requests[0].find("\"pass\":\"Tr0ub4dor&3\""), std::string::npos);
    EXPECT_EQ(module.requests[1].find("Tr0ub4dor"), std::string::npos);
    EXPECT_EQ(module.requests[2].find("Tr0ub4dor"), std::string::npos);
}

TEST_F(WifiRequests, OverlongNetworkNameIsRefusedBySimulatedModule)
{
    // A name that does not fit the request buffer leaves a cut, invalid
    // request, which the module does not accept: nothing else follows.
    const std::string name(300, 'n');
    EXPECT_FALSE(send_config_set("pw", name.c_str()));
    WifiModuleStatus status{};
    status.link_state = kWifiGotIp;
    RecordingModule module;
    module.answers = {false};
    install_wifi_module(&module);
    connect_to_network(name.c_str(), "pw", status);
    EXPECT_EQ(module.requests.size(), 1u);
}

TEST_F(WifiRequests, StatusPollAtMostOncePer501Ms)
{
    RecordingModule module;
    install_wifi_module(&module);
    WifiStatusPoll poll;
    WifiModuleStatus status{};
    std::vector<int32_t> sent_at;
    for (int32_t now = 0; now <= 3000; now += 20) {
        if (poll.tick(now, status)) {
            sent_at.push_back(now);
        }
    }
    EXPECT_EQ(sent_at, (std::vector<int32_t>{520, 1040, 1560, 2080, 2600}));
    ASSERT_EQ(module.requests.size(), 5u);
    EXPECT_NE(module.requests[4].find("\"id\":5,"), std::string::npos);
}
