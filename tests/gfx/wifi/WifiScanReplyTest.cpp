/*
 * Checks how a scan reply becomes a list of networks and how that list reaches the panel that
 * asked for it. The first tests give reply text straight to read_scan_reply and compare the vector
 * it fills. The delivery tests send a real scan request, run the application ticks that empty the
 * reply queue, and look at the panel afterwards. A panel is named in the request by a handle and
 * not by its address, and the last test checks the lookup that this rests on.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "SimulatedWifiModule.h"
#include "WifiScanReply.h"
#include "WifiTestSupport.h"

namespace {

int32_t size_of(const std::string& s) { return static_cast<int32_t>(s.size()); }

struct Expected {
    const char* ssid;
    const char* bssid;
    int32_t auth;
    int32_t channel;
    int32_t rssi;
};

// Compares by position, so order counts too. The size check leaves only this helper when it fails,
// which keeps the loop from indexing past the end; the calling test goes on.
void expect_networks(const std::vector<WifiNetwork>& actual, const std::vector<Expected>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].ssid, expected[i].ssid) << i;
        EXPECT_EQ(actual[i].bssid, expected[i].bssid) << i;
        EXPECT_EQ(actual[i].auth, expected[i].auth) << i;
        EXPECT_EQ(actual[i].channel, expected[i].channel) << i;
        EXPECT_EQ(actual[i].rssi, expected[i].rssi) << i;
    }
}

const std::vector<Expected> canned_networks = {
    {"GL-B1300-bde", "94:83:c4:02:eb:de", 3, 6, -34},   {"TALKTALKDCAFF9", "1c:59:9b:dc:b0:00", 4, 2, -53},
    {"Solax_048AC501", "c8:93:46:cb:fd:4f", 0, 7, -92}, {"ZX-WIFI-DATA", "94:12:c4:33:eb:22", 3, 9, -95},
    {"ZX-GUEST", "46:ab:23:02:43:de", 4, 1, -98},       {"ZX-BACKUP", "12:34:65:78:aa:df", 4, 3, -99},
    {"ZX-DATA2-FF", "45:83:32:02:3b:1e", 4, 9, -102},   {"GL-B1303-12", "fe:df:c8:12:34:12", 4, 11, -106},
};

}  // namespace

TEST(WifiScanReply, CannedReplyGivesEightNetworksInReplyOrder)
{
    std::vector<WifiNetwork> networks(3);  // replaced, not appended to
    EXPECT_TRUE(read_scan_reply(kCannedScanReply, static_cast<int32_t>(std::strlen(kCannedScanReply)), networks));
    expect_networks(networks, canned_networks);
}

// An element needs an ssid and a bssid that both read as strings, at its own top level and under
// unescaped keys; otherwise it is skipped and the rest still count. A number that is missing or of
// another type becomes its unknown constant. When a key is repeated, the first one wins.
TEST(WifiScanReply, ElementsAreTakenSkippedOrCompleted)
{
    const std::string reply = R"({"result":[
        {"ssid":"a\"b\u0025","bssid":"x","auth":3.5,"channel":-0.5,"rssi":-95.9},
        {"ssid":5,"bssid":"no string ssid"},
        {"bssid":"no ssid"},
        {"ssid":"no bssid"},
        {"ssid":"bad escape\/","bssid":"y"},
        7,
        {"ssid":"","bssid":"","auth":"3","channel":null},
        {"ssid":"big","bssid":"z","auth":99999999999,"channel":-99999999999,"rssi":1e3},
        { "ssid" : "first" , "rssi":-1, "ssid":"second", "bssid":"b", "rssi":-2 },
        {"x":{"ssid":"nested","bssid":"n"}},
        {"ss\u0069d":"escaped key","bssid":"e"},
        ["ssid","bssid"]
    ]})";
    std::vector<WifiNetwork> networks;
    EXPECT_TRUE(read_scan_reply(reply.data(), size_of(reply), networks));
    // Four of the twelve elements remain. Fractions are cut toward zero (-0.5 gives 0, -95.9 gives
    // -95) and numbers too large for int32_t stop at its limits. The lowest value is written as a
    // difference because the literal 2147483648 does not fit a 32-bit int.
    expect_networks(networks, {
                                  {"a\"b%", "x", 3, 0, -95},
                                  {"", "", kUnknownWifiAuth, kUnknownWifiChannel, kUnknownWifiRssi},
                                  {"big", "z", 2147483647, -2147483647 - 1, 1},
                                  {"first", "b", kUnknownWifiAuth, kUnknownWifiChannel, -1},
                              });
}

TEST(WifiScanReply, ReplyWithoutResultArrayChangesNothing)
{
    // The whole reply has to be valid before the list is touched: the third and the last text hold
    // a complete array but break off after it. In the fifth, the first result key is an object,
    // and the array under the second is not used.
    for (const std::string reply :
         {R"({"result":{"ssid":"x","bssid":"y"}})", R"({"id":2})", R"({"result":[{"ssid":"x","bssid":"y"}])",
          R"({"result":"[]"})", R"({"result":{}, "result":[{"ssid":"x","bssid":"y"}]})",
          R"([{"result":[{"ssid":"x","bssid":"y"}]}])", R"({"result":[{"ssid":"x","bssid":"y"}],"id":})"}) {
        std::vector<WifiNetwork> networks{{"kept", "k", 1, 2, 3}};
        EXPECT_FALSE(read_scan_reply(reply.data(), size_of(reply), networks)) << reply;
        ASSERT_EQ(networks.size(), 1u);
        EXPECT_EQ(networks[0].ssid, "kept");
    }
    // An empty array is a valid answer meaning no networks, so unlike the replies above it
    // succeeds and clears the old list.
    std::vector<WifiNetwork> networks{{"gone", "g", 1, 2, 3}};
    const std::string empty = R"({"result":[]})";
    EXPECT_TRUE(read_scan_reply(empty.data(), size_of(empty), networks));
    EXPECT_TRUE(networks.empty());
}

TEST(WifiScanReply, CrowdedReplyKeepsEveryNetworkInOrder)
{
    std::string reply = R"({"id":2,"result":[)";
    const int count = 3000;
    for (int i = 0; i < count; ++i) {
        // The channel repeats the index, so a lost or moved element shows up: element 7 must be
        // net7 with channel 7 and auth 7 % 5 = 2.
        reply += (i == 0 ? "" : ",") + std::string(R"({"ssid":"net)") + std::to_string(i) + R"(","bssid":"b","auth":)" +
                 std::to_string(i % 5) + R"(,"channel":)" + std::to_string(i) + R"(,"rssi":-50})";
    }
    reply += "]}";
    std::vector<WifiNetwork> networks;
    ASSERT_TRUE(read_scan_reply(reply.data(), size_of(reply), networks));
    ASSERT_EQ(networks.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(networks[i].ssid, "net" + std::to_string(i));
        ASSERT_EQ(networks[i].channel, i);
        ASSERT_EQ(networks[i].auth, i % 5);
    }
}

using ScanReplyDelivery = WifiGlobals;

TEST_F(ScanReplyDelivery, ReachesALivePanelAndLetsItShowTheList)
{
    FakePanel panel;
    ASSERT_TRUE(send_scan_request(panel));
    EXPECT_TRUE(panel.networks.empty());  // never inside the send
    // Ticks run at 0, 20 and so on up to 1080, and the reply falls due within that span.
    run_ticks(0, 1100);
    expect_networks(panel.networks, canned_networks);
    EXPECT_EQ(panel.shown, 1);
}

TEST_F(ScanReplyDelivery, IsDroppedWhenThePanelIsGone)
{
    // The next panel is built in the same storage, as screens are.
    alignas(FakePanel) unsigned char storage[sizeof(FakePanel)];
    FakePanel* panel = new (storage) FakePanel;
    ASSERT_TRUE(send_scan_request(*panel));
    panel->~FakePanel();
    // The new panel has the address of the old one but another handle. A reply that remembered the
    // address would fill this panel with a list it never asked for.
    panel = new (storage) FakePanel;
    run_ticks(0, 1100);
    // The reply was taken off the queue and dropped, not left waiting for a later tick.
    EXPECT_EQ(pending_replies().size(), 0u);
    EXPECT_TRUE(panel->networks.empty());
    EXPECT_EQ(panel->shown, 0);

    // A reply that is not an array does not let a live panel show anything.
    const std::string object = R"({"result":{}})";
    handle_scan_reply(object.data(), size_of(object), panel->reply_handle());
    EXPECT_EQ(panel->shown, 0);
    // Placement new leaves destruction to the test. Without this call the panel would still be
    // registered as a reply target after its storage is gone.
    panel->~FakePanel();
}

TEST(ScanReplyTarget, HandlesAreUniqueAndFoundOnlyWhileAlive)
{
    std::uintptr_t first_handle = 0;
    {
        FakePanel a;
        FakePanel b;
        first_handle = a.reply_handle();
        EXPECT_NE(a.reply_handle(), b.reply_handle());
        EXPECT_EQ(ScanReplyTarget::find(a.reply_handle()), &a);
        EXPECT_EQ(ScanReplyTarget::find(b.reply_handle()), &b);
    }
    FakePanel c;
    // The handle of a destroyed panel finds nothing, even though c was created later and may
    // occupy the same memory. Zero is the handle of no panel.
    EXPECT_EQ(ScanReplyTarget::find(first_handle), nullptr);
    EXPECT_EQ(ScanReplyTarget::find(0), nullptr);
    EXPECT_EQ(ScanReplyTarget::find(c.reply_handle()), &c);
}
