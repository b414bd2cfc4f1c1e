#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "JsonScan.h"
#include "SimulatedWifiModule.h"
#include "WifiTestSupport.h"

namespace {

// Keeps the reply pointer itself and not a copy of the text, so tests can check that the canned
// constant was delivered.
struct Delivery {
    std::uintptr_t context;
    const char* reply;
    int32_t length;
    int32_t at_ms;
};

std::vector<Delivery> deliveries;
// Set by the ticking loops and read by record_delivery; a delivery outside those loops is stamped
// with whatever time was left here.
int32_t now_ms = 0;

int record_delivery(const char* reply, int32_t length, std::uintptr_t context)
{
    deliveries.push_back({context, reply, length, now_ms});
    return 0;
}

}  // namespace

class SimulatedModule : public WifiGlobals {
protected:
    void SetUp() override
    {
        // The base class setup has to be called explicitly, because this override replaces it.
        WifiGlobals::SetUp();
        deliveries.clear();
        now_ms = 0;
    }

    static void tick_until(int32_t end_ms)
    {
        for (; now_ms < end_ms; now_ms += 20) {
            deliver_pending_reply(now_ms);
        }
    }
};

TEST_F(SimulatedModule, AnswersByMethod)
{
    // Accepted and answered are separate results. An unknown method or another config key is
    // accepted but queues nothing, while a request without a usable method name, or one that is
    // not complete JSON, is refused.
    const struct {
        std::string request;
        bool accepted;
        const char* reply;  // null: nothing queued
    } cases[] = {
        {R"({"id":1,"method":"sys.getinfo", "params":{}})", true, kCannedStatusReply},
        {R"({"id":2,"method":"wifi.scan", "params":{}})", true, kCannedScanReply},
        {R"({"method":"config.get","params":{"key":"wifi"}})", true, kCannedConfigReply},
        {R"({"method":"config.get","params":{"key":"sys"}})", true, nullptr},
        {R"({"method":"config.set","params":{}})", true, nullptr},
        {R"({"method":"config.save","params":{}})", true, nullptr},
        {R"({"method":"sys.reboot","params":{}})", true, nullptr},
        {R"({"method":"no.such"})", true, nullptr},
        {R"({"method":5})", false, nullptr},
        {R"({"id":1})", false, nullptr},
        {R"({"method":"sys.getinfo")", false, nullptr},  // cut short
        {"not json", false, nullptr},
        {"{\"method\":\"" + std::string(100, 'm') + "\"}", false, nullptr},  // name too long
    };
    for (const auto& c : cases) {
        // Each row delivers at 1001 again, so clearing must also put the queue's check time back,
        // not just drop its replies.
        pending_replies().clear();
        EXPECT_EQ(wifi_send_request(c.request.c_str(), record_delivery, 7), c.accepted) << c.request;
        EXPECT_TRUE(deliveries.empty()) << "replied inside the send";
        ASSERT_EQ(pending_replies().size(), c.reply ? 1u : 0u) << c.request;
        if (c.reply != nullptr) {
            pending_replies().deliver(1001);
            ASSERT_EQ(deliveries.size(), 1u);
            // Compares addresses, not text.
            EXPECT_EQ(deliveries[0].reply, c.reply);
            EXPECT_EQ(deliveries[0].length, static_cast<int32_t>(std::strlen(c.reply)));
            EXPECT_EQ(deliveries[0].context, 7u);
            // Needed for the next row, which expects no deliveries right after its send.
            deliveries.clear();
        }
    }
    EXPECT_FALSE(wifi_send_request(nullptr, record_delivery, 0));
    // A request without a handler is still a good request. It returns true, but there is nobody to
    // receive an answer.
    EXPECT_TRUE(wifi_send_request(R"({"method":"wifi.scan"})", nullptr, 0));
    EXPECT_EQ(pending_replies().size(), 0u) << "a reply without a handler was queued";
}

TEST_F(SimulatedModule, CannedRepliesAreValidJson)
{
    for (const char* reply : {kCannedScanReply, kCannedStatusReply, kCannedConfigReply}) {
        const auto length = static_cast<int32_t>(std::strlen(reply));
        // A result equal to the length proves both that the reply is valid and that nothing
        // follows its outer bracket.
        EXPECT_EQ(json_scan(reply, length, nullptr, nullptr), length);
    }
}

TEST_F(SimulatedModule, ThreeRequestsInOneTickAnswerOnThreeTicks1020MsApart)
{
    // Ticks 0 and 20 run first, so the requests are sent at 40. The first answer still comes at
    // 1020, because the wait counts from the queue's last check and not from the send.
    tick_until(40);
    wifi_send_request(R"({"method":"sys.getinfo"})", record_delivery, 1);
    wifi_send_request(R"({"method":"wifi.scan"})", record_delivery, 2);
    wifi_send_request(R"({"method":"sys.getinfo"})", record_delivery, 3);
    tick_until(5000);
    ASSERT_EQ(deliveries.size(), 3u);
    const std::uintptr_t contexts[] = {1, 2, 3};
    const char* replies[] = {kCannedStatusReply, kCannedScanReply, kCannedStatusReply};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(deliveries[i].context, contexts[i]);
        EXPECT_EQ(deliveries[i].reply, replies[i]);
    }
    EXPECT_EQ(deliveries[0].at_ms, 1020);
    EXPECT_EQ(deliveries[1].at_ms - deliveries[0].at_ms, 1020);
    EXPECT_EQ(deliveries[2].at_ms - deliveries[1].at_ms, 1020);
}

// The settings screen polls the status every 500 ms, the queue answers once a
// second: a poll whose answer still waits must not queue another, or the queue
// grows for as long as the screen is shown and a scan reply waits behind it.
TEST_F(SimulatedModule, StatusPollsFasterThanDeliveryKeepTheQueueBoundedAndLetAScanThrough)
{
    size_t most = 0;
    bool scanned = false;
    // Loops by hand instead of using tick_until, because requests have to be sent between ticks.
    // Sending comes before delivery within a tick.
    for (now_ms = 0; now_ms < 60000; now_ms += 20) {
        if (now_ms % 520 == 0) wifi_send_request(R"({"method":"sys.getinfo"})", record_delivery, 7);
        if (now_ms == 30000) wifi_send_request(R"({"method":"wifi.scan"})", record_delivery, 8);
        deliver_pending_reply(now_ms);
        most = std::max(most, pending_replies().size());
    }
    // One waiting status reply plus one waiting scan reply is the largest backlog allowed.
    EXPECT_LE(most, 2u);
    for (const Delivery& d : deliveries) {
        if (d.context == 8) {
            scanned = true;
            // At most one status reply can be ahead of the scan, so it needs two deliveries at the
            // longest: 30000 plus 2 times 1020 is 32040, within the limit.
            EXPECT_LE(d.at_ms, 32100) << "the scan reply waited behind status replies";
        }
    }
    EXPECT_TRUE(scanned);
    // A status poll from another panel (another context) still gets its own answer.
    pending_replies().clear();
    // The check for a waiting answer must compare the context too; otherwise the second panel
    // would stay without a status.
    wifi_send_request(R"({"method":"sys.getinfo"})", record_delivery, 1);
    wifi_send_request(R"({"method":"sys.getinfo"})", record_delivery, 2);
    EXPECT_EQ(pending_replies().size(), 2u);
}

// Each press of the rescan button sends a scan; pressed faster than the queue
// answers, the waiting scan answer is not queued again, and one for another
// panel (another context) still is.
TEST_F(SimulatedModule, ScansFasterThanDeliveryKeepTheQueueBounded)
{
    size_t most = 0;
    for (now_ms = 0; now_ms < 30000; now_ms += 20) {
        if (now_ms % 100 == 0) wifi_send_request(R"({"method":"wifi.scan"})", record_delivery, 8);
        deliver_pending_reply(now_ms);
        most = std::max(most, pending_replies().size());
    }
    // The size is taken after delivery, so a single waiting scan reply is the peak, although ten
    // requests are sent per second.
    EXPECT_EQ(most, 1u);
    // Deliveries at multiples of 1020 give 29 before 30000. The bound of 25 leaves some room but
    // fails if refusing duplicates ever blocks new scans for good.
    EXPECT_GE(deliveries.size(), 25u) << "the scans stopped being answered";
    pending_replies().clear();
    wifi_send_request(R"({"method":"wifi.scan"})", record_delivery, 8);
    wifi_send_request(R"({"method":"wifi.scan"})", record_delivery, 9);
    EXPECT_EQ(pending_replies().size(), 2u);
}

TEST_F(SimulatedModule, StatusPollFillsTheRecordOnDelivery)
{
    ASSERT_TRUE(send_status_request(wifi_module_status));
    EXPECT_EQ(wifi_module_status.link_state, kWifiDisconnected);  // not inside the send
    // Runs past the first delivery at 1020, which is when the handler writes the record.
    run_ticks(0, 1100);
    EXPECT_EQ(wifi_module_status.link_state, kWifiGotIp);
    EXPECT_STREQ(wifi_module_status.sta_ip, "192.168.8.164");
    EXPECT_STREQ(wifi_module_status.ssid, "GL-MT300N-V2-284");
    EXPECT_STREQ(wifi_module_status.id, "ZX_QRT_AB1413C8");
}

// Joining a network: the module reports "connecting" on the chosen network,
// then, two status requests later, the outcome the password decides.
TEST_F(SimulatedModule, JoiningANetworkChangesWhatTheStatusReports)
{
    // The outcome depends on the number of characters, with 8 as the smallest accepted. The last
    // row has seven two-byte characters: 14 bytes, but still too short.
    const struct {
        const char* password;
        const char* status;
        int32_t link_state;
        const char* ip;
    } cases[] = {
        {"12345678", "got ip", kWifiGotIp, "192.168.8.171"},
        {"1234567", "wrong password", kWifiDisconnected, ""},
        {"", "wrong password", kWifiDisconnected, ""},
        // Eight characters of two bytes each are eight characters.
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "got ip", kWifiGotIp, "192.168.8.171"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "wrong password", kWifiDisconnected, ""},
    };
    for (const auto& c : cases) {
        // The link state is global, so without this a row would begin with the network and outcome
        // of the row before.
        reset();
        WifiModuleStatus status{};
        connect_to_network("ZX-GUEST", c.password, status);
        // Reads the simulated reply straight into the record, so the loop does not have to wait
        // for queue deliveries.
        const auto report = [&] {
            const char* reply = simulated_status_reply();
            read_getinfo_reply(reply, static_cast<int32_t>(std::strlen(reply)), status);
        };
        report();
        EXPECT_STREQ(status.status, "connecting") << c.password;
        EXPECT_EQ(status.link_state, kWifiConnecting);
        EXPECT_STREQ(status.ssid, "ZX-GUEST");
        EXPECT_STREQ(status.sta_ip, "");
        // The state is checked before each send: it must still be connecting after two requests,
        // and the third one brings the decision.
        for (int poll = 0; poll < 3; ++poll) {
            EXPECT_STREQ(simulated_link().status, "connecting") << "decided too early, poll " << poll;
            ASSERT_TRUE(send_status_request(status));
        }
        report();
        EXPECT_STREQ(status.status, c.status) << c.password;
        EXPECT_EQ(status.link_state, c.link_state);
        EXPECT_STREQ(status.ssid, "ZX-GUEST");
        EXPECT_STREQ(status.sta_ip, c.ip);
        // The password is nowhere in what the module reports.
        if (c.password[0] != '\0') {
            // An empty password is left out because strstr finds an empty string in any text.
            EXPECT_EQ(std::strstr(simulated_status_reply(), c.password), nullptr);
        }
    }
}

TEST_F(SimulatedModule, ASetLinkKeepsTheNetworkAndAnEscapedName)
{
    // The name holds a quote and a backslash. It has to be escaped when the reply is built and
    // decoded when it is read, or the reply would be broken JSON or the name would change.
    set_simulated_link(kWifiConnecting, "quote\" and \\ name");
    WifiModuleStatus status{};
    const char* reply = simulated_status_reply();
    read_getinfo_reply(reply, static_cast<int32_t>(std::strlen(reply)), status);
    EXPECT_EQ(status.link_state, kWifiConnecting);
    EXPECT_STREQ(status.ssid, "quote\" and \\ name");
    // A null name means keep the current network and change just the state.
    set_simulated_link(kWifiGotIp, nullptr);
    reply = simulated_status_reply();
    read_getinfo_reply(reply, static_cast<int32_t>(std::strlen(reply)), status);
    EXPECT_EQ(status.link_state, kWifiGotIp);
    EXPECT_STREQ(status.ssid, "quote\" and \\ name");
    EXPECT_STRNE(status.sta_ip, "");
    reset_simulated_link();
    // After the reset the canned constant itself must come back, not an equal text built again;
    // the comparison is by address.
    EXPECT_EQ(simulated_status_reply(), kCannedStatusReply);
}
