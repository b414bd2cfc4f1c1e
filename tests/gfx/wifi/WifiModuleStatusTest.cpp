/*
 * Checks how a getinfo reply is read into a WifiModuleStatus. Fields found in the reply are taken
 * over together, and the link state follows from the status word. A reply with an error, broken
 * JSON or a single bad field must leave the record exactly as it was, whereas a missing field
 * simply keeps its old value. Many tests fill a record from the canned reply first, so that an
 * unwanted change shows up against known contents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "JsonFormat.h"
#include "JsonScan.h"
#include "SimulatedWifiModule.h"
#include "WifiModuleStatus.h"

namespace {

int32_t size_of(const std::string& s) { return static_cast<int32_t>(s.size()); }

std::string reply_with_status(const char* status)
{
    char reply[200];
    // %Q writes its argument as a quoted JSON string, so "connected" gives
    // {"result":{"wifi":{"status":"connected"}}}.
    json_format_to_buffer(reply, sizeof reply, "{%Q:{%Q:{%Q:%Q}}}", "result", "wifi", "status", status);
    return reply;
}

}  // namespace

TEST(WifiModuleStatus, CannedStatusReplyFillsEveryField)
{
    WifiModuleStatus status{};
    read_getinfo_reply(kCannedStatusReply, static_cast<int32_t>(std::strlen(kCannedStatusReply)), status);
    EXPECT_EQ(status.link_state, kWifiGotIp);
    EXPECT_STREQ(status.sta_ip, "192.168.8.164");
    EXPECT_STREQ(status.ssid, "GL-MT300N-V2-284");
    EXPECT_STREQ(status.status, "got ip");
    EXPECT_STREQ(status.fw_version, "1.0");
    EXPECT_STREQ(status.id, "ZX_QRT_AB1413C8");
    EXPECT_STREQ(status.mac, "98F4AB1413C8");
}

TEST(WifiModuleStatus, LinkStateFollowsTheExactStatusWord)
{
    // The word must match in full, including case and spaces: "got ip " with a trailing space
    // counts as disconnected. Such a word is still stored in the status field as received; an
    // unknown word is not a bad value.
    const struct {
        const char* status;
        int32_t link_state;
    } cases[] = {
        {"disconnected", kWifiDisconnected},
        {"connected", kWifiConnected},
        {"connecting", kWifiConnecting},
        {"got ip", kWifiGotIp},
        {"GOT IP", kWifiDisconnected},
        {"got ip ", kWifiDisconnected},
        {"", kWifiDisconnected},
    };
    for (const auto& c : cases) {
        WifiModuleStatus status{};
        // Preset so that the rows expecting kWifiDisconnected prove the state was written; a
        // zeroed record might hold the right value by chance.
        status.link_state = 99;
        const std::string reply = reply_with_status(c.status);
        read_getinfo_reply(reply.data(), size_of(reply), status);
        EXPECT_EQ(status.link_state, c.link_state) << c.status;
        EXPECT_STREQ(status.status, c.status);
    }
}

TEST(WifiModuleStatus, BadValuesLeaveTheirFieldsAsTheyWere)
{
    WifiModuleStatus before{};
    read_getinfo_reply(kCannedStatusReply, static_cast<int32_t>(std::strlen(kCannedStatusReply)), before);
    // In the first row the mac and the status are well formed, but the error member rules out the
    // whole reply. The lengths in the second row go past their limits: 13 characters for mac (12
    // fit), 17 for fw_version (16 fit) and 34 for ssid (32 fit).
    const struct {
        const char* what;
        std::string reply;
    } cases[] = {
        {"error reply", R"({"error":{"code":-1},"result":{"mac":"000000000000","wifi":{"status":"connecting"}}})"},
        {"too long for its field",
         R"({"result":{"mac":"0123456789ABC","fw_version":"12345678901234567","wifi":{"ssid":"0123456789012345678901234567890123"}}})"},
        {"not strings", R"({"result":{"mac":12,"id":null,"wifi":{"sta_ip":[1],"ssid":{}}}})"},
        {"unsupported escape", R"({"result":{"mac":"\u20ac","wifi":{"ssid":"a\/b"}}})"},
        {"no result", R"({"id":3})"},
        {"invalid text", R"({"result":{"mac":"AAAAAAAAAAAA")"},
    };
    for (const auto& c : cases) {
        WifiModuleStatus status = before;
        read_getinfo_reply(c.reply.data(), size_of(c.reply), status);
        // Compares the whole record byte by byte, so it also notices changes behind a string's
        // terminator that a text comparison would miss.
        EXPECT_EQ(std::memcmp(&status, &before, sizeof status), 0) << c.what;
    }
}

TEST(WifiModuleStatus, OneBadFieldRefusesTheWholeReply)
{
    // The record shows a network that has been left; the next reply names
    // another one and a new address, but one of its fields is bad.
    WifiModuleStatus before{};
    read_getinfo_reply(kCannedStatusReply, static_cast<int32_t>(std::strlen(kCannedStatusReply)), before);
    // One character more than the 32 that FullLengthValuesFitWithTheirTerminator shows to fit.
    const std::string too_long_ssid(33, 's');
    // Every row spoils one field by length, type or an unsupported escape. The long status text
    // must fail for its 23 characters and not for being unknown, since unknown words are accepted.
    const struct {
        const char* field;  // JSON path below "result"
        std::string value;  // JSON text of the bad value
    } bad[] = {
        {"wifi.ssid", "\"" + too_long_ssid + "\""},
        {"wifi.ssid", "42"},
        {"wifi.ssid", "null"},
        {"wifi.ssid", "{\"name\":\"x\"}"},
        {"wifi.ssid", "[\"x\"]"},
        {"wifi.ssid", R"("bad\/escape")"},
        {"wifi.sta_ip", "\"" + std::string(65, '1') + "\""},
        {"wifi.sta_ip", "true"},
        {"wifi.status", "\"connected and more text\""},
        {"wifi.status", "1"},
        {"fw_version", "\"12345678901234567\""},
        {"fw_version", "1.1"},
        {"id", "\"ZX_QRT_AB1413C8_LONG\""},
        {"id", "false"},
        {"mac", "\"0123456789ABC\""},
        {"mac", R"("\u20ac")"},
    };
    // A good reply with different values in every field; `field` (a path
    // below "result"), when given, gets `value` (JSON text) instead.
    const auto reply_with = [](const std::string& field, const std::string& value) {
        std::string wifi = R"("sta_ip":"10.0.0.2","ssid":"Other-Net","status":"connected")";
        std::string result = R"("fw_version":"2.0","id":"ZX_QRT_OTHER","mac":"000000000001")";
        if (!field.empty()) {
            // Tests for the prefix: rfind with position 0 can match at the start only. The five
            // characters of "wifi." are then cut off to get the member's own name.
            const bool in_wifi = field.rfind("wifi.", 0) == 0;
            std::string& members = in_wifi ? wifi : result;
            const std::string key = "\"" + (in_wifi ? field.substr(5) : field) + "\":";
            const size_t begin = members.find(key) + key.size();
            // The old value ends at the next comma. For the last member, such as mac, find returns
            // npos and min turns that into the end of the string. This works as long as the
            // default values contain no commas.
            const size_t end = std::min(members.find(',', begin), members.size());
            members.replace(begin, end - begin, value);
        }
        return "{\"result\":{" + result + ",\"wifi\":{" + wifi + "}}}";
    };

    // The unspoiled reply must be accepted first. Without this check, the refusals below could
    // have some cause other than the one bad field.
    const std::string good = reply_with("", "");
    WifiModuleStatus taken = before;
    read_getinfo_reply(good.data(), size_of(good), taken);
    EXPECT_STREQ(taken.ssid, "Other-Net");
    EXPECT_STREQ(taken.mac, "000000000001");
    EXPECT_EQ(taken.link_state, kWifiConnected);

    for (const auto& b : bad) {
        const std::string reply = reply_with(b.field, b.value);
        // Each spoiled reply is still valid JSON, so the refusal has to come from the field check
        // and not from the scanner. ASSERT stops here because the comparison below would otherwise
        // pass for the wrong reason.
        ASSERT_EQ(json_scan(reply.data(), size_of(reply), nullptr, nullptr), size_of(reply)) << reply;
        // A new copy per row keeps a wrongly accepted reply from affecting the rows after it.
        WifiModuleStatus status = before;
        read_getinfo_reply(reply.data(), size_of(reply), status);
        EXPECT_EQ(std::memcmp(&status, &before, sizeof status), 0) << reply;
    }
}

TEST(WifiModuleStatus, FieldsThatAReplyLacksKeepTheirValues)
{
    WifiModuleStatus before{};
    read_getinfo_reply(kCannedStatusReply, static_cast<int32_t>(std::strlen(kCannedStatusReply)), before);
    WifiModuleStatus status = before;
    // Leaves out sta_ip, fw_version and id. Absence is no error, so the members that are present
    // must still be taken over, in contrast to a member with a bad value.
    const std::string reply = R"({"result":{"mac":"000000000001","wifi":{"status":"connecting","ssid":"Other"}}})";
    read_getinfo_reply(reply.data(), size_of(reply), status);
    EXPECT_STREQ(status.mac, "000000000001");
    EXPECT_STREQ(status.ssid, "Other");
    EXPECT_STREQ(status.status, "connecting");
    EXPECT_EQ(status.link_state, kWifiConnecting);
    EXPECT_STREQ(status.sta_ip, before.sta_ip);
    EXPECT_STREQ(status.fw_version, before.fw_version);
    EXPECT_STREQ(status.id, before.id);
}

TEST(WifiModuleStatus, FullLengthValuesFitWithTheirTerminator)
{
    WifiModuleStatus status{};
    // With no zero byte left in the record, the string comparisons below succeed only if the
    // reader writes each terminator itself.
    std::memset(&status, 'X', sizeof status);
    // The values use their fields to the full: 12 characters for mac, 16 for fw_version and 32 for
    // ssid, with the terminator on top.
    const std::string reply =
        R"({"result":{"mac":"0123456789AB","fw_version":"1234567890123456","wifi":{"ssid":"01234567890123456789012345678901","status":"connected"}}})";
    read_getinfo_reply(reply.data(), size_of(reply), status);
    EXPECT_STREQ(status.mac, "0123456789AB");
    EXPECT_STREQ(status.fw_version, "1234567890123456");
    EXPECT_STREQ(status.ssid, "01234567890123456789012345678901");
    EXPECT_EQ(status.link_state, kWifiConnected);
}

TEST(WifiModuleStatus, MissingStatusKeepsTheOldWordAndItsLinkState)
{
    WifiModuleStatus status{};
    const std::string connecting = reply_with_status("connecting");
    read_getinfo_reply(connecting.data(), size_of(connecting), status);
    // A missing status differs from an empty one. An empty word sets the state to disconnected,
    // while here the word "connecting" stays and the link state has to stay with it, although the
    // ssid changes.
    const std::string no_status = R"({"result":{"wifi":{"ssid":"other"}}})";
    read_getinfo_reply(no_status.data(), size_of(no_status), status);
    EXPECT_STREQ(status.ssid, "other");
    EXPECT_EQ(status.link_state, kWifiConnecting);
}
