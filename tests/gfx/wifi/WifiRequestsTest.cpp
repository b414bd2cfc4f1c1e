/*
 * Checks the text, order and number of the lines that the Wi-Fi request functions hand to the
 * installed module. A test installs a module, calls a send function or connect_to_network, and
 * reads back what was recorded: RecordingModule answers from a list the test supplies, while
 * ListeningModule passes the line on to a simulated module and keeps its answer. The request
 * counter, the reply queue and the installed module are shared globals, so the fixture resets them
 * around each test. Installing has to come before the first send, or the test's module misses the
 * line.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "JsonQuery.h"
#include "JsonScan.h"
#include "WifiStatusPoll.h"
#include "WifiTestSupport.h"

using WifiRequests = WifiGlobals;

TEST_F(WifiRequests, RequestTextsAndIds)
{
    RecordingModule module;
    install_wifi_module(&module);
    FakePanel panel;
    WifiModuleStatus status{};
    // Status and scan requests draw ids from one counter, so the scan between them takes 3 and the
    // last status 4. The config and reboot lines carry no id and leave the counter at 4.
    send_status_request(status);
    send_status_request(status);
    send_scan_request(panel);
    send_status_request(status);
    // The password comes first here, while connect_to_network takes the network first. Both are
    // strings, so a swap would compile.
    send_config_set("pa\"ss\\w\n", "My \"Net\"");
    send_config_save();
    send_reboot();
    const std::vector<std::string> expected = {
        "{\"id\":1,\"method\":\"sys.getinfo\", \"params\":{}}\n",
        "{\"id\":2,\"method\":\"sys.getinfo\", \"params\":{}}\n",
        "{\"id\":3,\"method\":\"wifi.scan\", \"params\":{}}\n",
        "{\"id\":4,\"method\":\"sys.getinfo\", \"params\":{}}\n",
        R"({"method":"config.set", "params":{"config":{"wifi":{"sta":{"pass":"pa\"ss\\w\n", "ssid":"My \"Net\""}}}}})"
        "\n",
        "{\"method\":\"config.save\", \"params\":{}}\n",
        "{\"method\":\"sys.reboot\", \"params\":{}}\n",
    };
    EXPECT_EQ(module.requests, expected);
    EXPECT_EQ(next_request_id, 4);
}

// Saving and rebooting follow only when the link already has an address and the step before was
// accepted. With answers {true, false} the save is recorded but refused, so no reboot is sent; an
// empty list accepts everything.
TEST_F(WifiRequests, ConnectSequenceDependsOnLinkStateAndAnswers)
{
    const struct {
        int32_t link_state;
        std::vector<bool> answers;
        std::vector<std::string> methods;
    } cases[] = {
        {kWifiDisconnected, {}, {"config.set"}}, {kWifiConnected, {}, {"config.set"}},
        {kWifiConnecting, {}, {"config.set"}},   {kWifiGotIp, {}, {"config.set", "config.save", "sys.reboot"}},
        {kWifiGotIp, {false}, {"config.set"}},   {kWifiGotIp, {true, false}, {"config.set", "config.save"}},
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
            // The searched text is 10 characters long, so start is the first letter of the method
            // name and the next quote ends it.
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
    // The search leaves out the ampersand and what follows, so a log that wrote that character in
    // another form would still be caught.
    EXPECT_EQ(out.find("Tr0ub4dor"), std::string::npos);
    // This has to stop the test on a mismatch, because the lines below index all three requests.
    ASSERT_EQ(module.requests.size(), 3u);
    EXPECT_NE(module.requests[0].find("\"pass\":\"Tr0ub4dor&3\""), std::string::npos);
    EXPECT_EQ(module.requests[1].find("Tr0ub4dor"), std::string::npos);
    EXPECT_EQ(module.requests[2].find("Tr0ub4dor"), std::string::npos);
}

// Reads the names back out of the sent JSON, so escaping is checked by a round trip and not
// against a fixed text. The cases cover quotes, control characters, bytes above 0x7f, brackets
// that look like JSON structure, percent directives that must stay plain text, empty strings, and
// a 32-byte name with a 63-character password, the longest that Wi-Fi allows.
TEST_F(WifiRequests, ConnectSequenceRunsThroughTheSimulatedModule)
{
    const struct {
        const char* network;
        const char* password;
    } cases[] = {
        {"GL-MT300N-V2-284", "secret"},
        {"My \"Net\"", "pa\"ss\\w\n\t\b\f\r"},
        {"caf\xC3\xA9 {[,:]}", "\x01\x7f\xff %Q %d"},
        {"", ""},
        {"01234567890123456789012345678901", "012345678901234567890123456789012345678901234567890123456789012"},
    };
    for (const auto& c : cases) {
        for (const int32_t link_state : {kWifiDisconnected, kWifiGotIp}) {
            // A new module for each run starts with empty lists, so index i means the same step in
            // requests, answers and methods.
            ListeningModule module;
            install_wifi_module(&module);
            WifiModuleStatus status{};
            status.link_state = link_state;
            connect_to_network(c.network, c.password, status);
            const std::vector<std::string> methods =
                link_state == kWifiGotIp ? std::vector<std::string>{"config.set", "config.save", "sys.reboot"}
                                         : std::vector<std::string>{"config.set"};
            ASSERT_EQ(module.requests.size(), methods.size()) << c.network;
            for (size_t i = 0; i < methods.size(); ++i) {
                const std::string& r = module.requests[i];
                const auto length = static_cast<int32_t>(r.size());
                EXPECT_TRUE(module.answers[i]) << r;
                EXPECT_EQ(json_scan(r.data(), length, nullptr, nullptr), length - 1) << r;  // all but the line feed
                EXPECT_EQ(r.back(), '\n');
                char method[32] = "";
                EXPECT_GE(json_read_string(r.data(), length, "$.method", method, sizeof method), 0) << r;
                EXPECT_EQ(method, methods[i]);
            }
            const std::string& set = module.requests[0];
            char field[100] = "";
            const auto set_length = static_cast<int32_t>(set.size());
            // The result is checked as well as the text: for the empty network name, field would
            // equal it even if nothing had been found.
            EXPECT_GE(json_read_string(set.data(), set_length, "$.params.config.wifi.sta.ssid", field, sizeof field),
                      0);
            EXPECT_STREQ(field, c.network);
            EXPECT_GE(json_read_string(set.data(), set_length, "$.params.config.wifi.sta.pass", field, sizeof field),
                      0);
            EXPECT_STREQ(field, c.password);
        }
    }
    EXPECT_EQ(pending_replies().size(), 0u) << "a connect request was answered";
}

TEST_F(WifiRequests, EveryRequestIsOneLineOfValidJson)
{
    ListeningModule module;
    install_wifi_module(&module);
    FakePanel panel;
    WifiModuleStatus status{};
    EXPECT_TRUE(send_status_request(status));
    EXPECT_TRUE(send_scan_request(panel));
    EXPECT_TRUE(send_config_set("a\"b", "n\\m"));
    EXPECT_TRUE(send_config_save());
    EXPECT_TRUE(send_reboot());
    const char* const methods[] = {"sys.getinfo", "wifi.scan", "config.set", "config.save", "sys.reboot"};
    ASSERT_EQ(module.requests.size(), std::size(methods));
    for (size_t i = 0; i < std::size(methods); ++i) {
        const std::string& r = module.requests[i];
        const auto length = static_cast<int32_t>(r.size());
        EXPECT_EQ(json_scan(r.data(), length, nullptr, nullptr), length - 1) << r;
        // The first line feed must also be the last character, since one inside the line would
        // split the request in two.
        EXPECT_EQ(r.find('\n'), r.size() - 1) << r;
        char method[32] = "";
        json_read_string(r.data(), length, "$.method", method, sizeof method);
        EXPECT_STREQ(method, methods[i]);
        EXPECT_EQ(json_lookup(r.data(), length, "$.params", nullptr, nullptr), kJsonObjectStart) << r;
    }
    EXPECT_EQ(pending_replies().size(), 2u);  // status and scan are answered
}

TEST_F(WifiRequests, RequestThatDoesNotFitIsNotSent)
{
    // A line cut at its buffer would be invalid JSON (and would carry part
    // of the password): it is not sent, and the sequence stops there.
    const std::string name(150, 'n');
    // Length after escaping decides. Three times 20 quotes become 120 characters, so the second
    // case is refused with 63 raw characters, while the third is sent with 80 raw ones that grow
    // to only 100.
    const std::string quotes(20, '"');  // each one is escaped to two characters
    const struct {
        std::string network;
        std::string password;
        bool sent;
    } cases[] = {
        {name, "pw", false},
        {"net", quotes + quotes + quotes, false},
        {std::string(60, 'n'), quotes, true},
    };
    for (const auto& c : cases) {
        ListeningModule module;
        install_wifi_module(&module);
        EXPECT_EQ(send_config_set(c.password.c_str(), c.network.c_str()), c.sent) << c.network;
        EXPECT_EQ(module.requests.size(), c.sent ? 1u : 0u) << c.network;
        WifiModuleStatus status{};
        status.link_state = kWifiGotIp;
        // Clears the line from the direct call, so the count below covers connect_to_network
        // alone: three requests with an address, or none when the first does not fit.
        module.requests.clear();
        connect_to_network(c.network.c_str(), c.password.c_str(), status);
        EXPECT_EQ(module.requests.size(), c.sent ? 3u : 0u) << c.network;
    }
}

// Ticks come every 20 ms, so a poll falls on the first multiple of 20 at least 501 ms after the
// one before: 501 gives 520, then 520 + 501 = 1021 gives 1040. The next after 2600 would be 3120,
// past the end. Nothing is sent at time 0.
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
