/*
 * Answers module requests within the process: send_request reads the method from the JSON, picks a
 * reply text and puts it on the shared queue, so no handler runs inside the call. A link record
 * shared by the whole file holds what status replies report. A "config.set" starts a join that
 * changes this record, and later "sys.getinfo" requests move the join to its outcome. Until the
 * link is first changed the canned status text is served, afterwards one built in a static buffer.
 * The queue keeps only the pointer, so a waiting reply shows what that buffer holds at delivery.
 */
#include "SimulatedWifiModule.h"

#include <algorithm>
#include <cstring>

#include "JsonFormat.h"
#include "JsonQuery.h"
#include "WifiModuleStatus.h"

// A macro rather than a constant, because only a string literal can be joined with its neighbours
// inside the canned texts.
#define QRT9_MODULE_ID "ZX_QRT_AB1413C8"

const char kSimulatedModuleId[] = QRT9_MODULE_ID;

// The networks run from the strongest signal to the weakest.
const char kCannedScanReply[] =
    "{\"id\":2,\"src\":\"" QRT9_MODULE_ID "\",\"result\":["
    "{\"ssid\":\"GL-B1300-bde\",\"bssid\":\"94:83:c4:02:eb:de\",\"auth\":3,\"channel\":6,\"rssi\":-34},"
    "{\"ssid\":\"TALKTALKDCAFF9\",\"bssid\":\"1c:59:9b:dc:b0:00\",\"auth\":4,\"channel\":2,\"rssi\":-53},"
    "{\"ssid\":\"Solax_048AC501\",\"bssid\":\"c8:93:46:cb:fd:4f\",\"auth\":0,\"channel\":7,\"rssi\":-92},"
    "{\"ssid\":\"ZX-WIFI-DATA\",\"bssid\":\"94:12:c4:33:eb:22\",\"auth\":3,\"channel\":9,\"rssi\":-95},"
    "{\"ssid\":\"ZX-GUEST\",\"bssid\":\"46:ab:23:02:43:de\",\"auth\":4,\"channel\":1,\"rssi\":-98},"
    "{\"ssid\":\"ZX-BACKUP\",\"bssid\":\"12:34:65:78:aa:df\",\"auth\":4,\"channel\":3,\"rssi\":-99},"
    "{\"ssid\":\"ZX-DATA2-FF\",\"bssid\":\"45:83:32:02:3b:1e\",\"auth\":4,\"channel\":9,\"rssi\":-102},"
    "{\"ssid\":\"GL-B1303-12\",\"bssid\":\"fe:df:c8:12:34:12\",\"auth\":4,\"channel\":11,\"rssi\":-106}"
    "]}";

const char kCannedStatusReply[] =
    "{\"id\":108,\"src\":\"" QRT9_MODULE_ID "\",\"result\":{"
    "\"id\":\"" QRT9_MODULE_ID "\","
    "\"app\":\"qrt9-wifi\","
    "\"fw_version\":\"1.0\","
    "\"fw_id\":\"20221220-123442/1.0-g2826f91-release\","
    "\"os_version\":\"202210021802\","
    "\"os_id\":\"20221220-123442/2.20.0-52-g027cd3d4-master\","
    "\"mac\":\"98F4AB1413C8\","
    "\"arch\":\"esp32\","
    "\"uptime\":24455,"
    "\"public_key\":null,"
    "\"ram_size\":198428,"
    "\"ram_free\":95276,"
    "\"ram_min_free\":75356,"
    "\"fs_size\":2097152,"
    "\"fs_free\":1925120,"
    "\"wifi\":{\"sta_ip\":\"192.168.8.164\",\"ap_ip\":\"\",\"status\":\"got ip\",\"ssid\":\"GL-MT300N-V2-284\"}"
    "}}";

// The module masks stored passwords in what it reports.
const char kCannedConfigReply[] =
    "{\"id\":1,\"src\":\"" QRT9_MODULE_ID "\",\"result\":{"
    "\"ap\":{\"enable\":false,\"ssid\":\"Module_??????\",\"pass\":\"********\",\"hidden\":false,\"channel\":6,"
    "\"max_connections\":10,\"ip\":\"192.168.4.1\",\"netmask\":\"255.255.255.0\",\"gw\":\"192.168.4.1\","
    "\"dhcp_start\":\"192.168.4.2\",\"dhcp_end\":\"192.168.4.100\",\"trigger_on_gpio\":-1,\"disable_after\":0,"
    "\"hostname\":\"\",\"bandwidth_20mhz\":false,\"protocol\":\"BGN\"},"
    "\"sta\":{\"enable\":true,\"ssid\":\"GL-MT300N-V2-284\",\"pass\":\"********\",\"bssid\":\"\",\"channel\":0,"
    "\"last_bssid\":\"94:83:c4:00:c2:84\",\"last_channel\":6,\"user\":\"\",\"anon_identity\":\"\",\"cert\":\"\","
    "\"key\":\"\",\"ca_cert\":\"\",\"ip\":\"\",\"netmask\":\"\",\"gw\":\"\",\"nameserver\":\"\","
    "\"dhcp_hostname\":\"\",\"protocol\":\"BGN\",\"listen_interval_ms\":0},"
    "\"sta1\":{\"enable\":false,\"ssid\":\"\",\"pass\":\"\",\"bssid\":\"\",\"channel\":0,\"last_bssid\":\"\","
    "\"last_channel\":0,\"user\":\"\",\"anon_identity\":\"\",\"cert\":\"\",\"key\":\"\",\"ca_cert\":\"\",\"ip\":\"\","
    "\"netmask\":\"\",\"gw\":\"\",\"nameserver\":\"\",\"dhcp_hostname\":\"\",\"protocol\":\"BGN\","
    "\"listen_interval_ms\":0},"
    "\"sta2\":{\"enable\":false,\"ssid\":\"\",\"pass\":\"\",\"bssid\":\"\",\"channel\":0,\"last_bssid\":\"\","
    "\"last_channel\":0,\"user\":\"\",\"anon_identity\":\"\",\"cert\":\"\",\"key\":\"\",\"ca_cert\":\"\",\"ip\":\"\","
    "\"netmask\":\"\",\"gw\":\"\",\"nameserver\":\"\",\"dhcp_hostname\":\"\",\"protocol\":\"BGN\","
    "\"listen_interval_ms\":0},"
    "\"sta_rssi_thr\":-95,\"sta_connect_timeout\":15,\"sta_roam_rssi_thr\":-80,\"sta_roam_interval\":0,"
    "\"sta_ps_mode\":1"
    "}}";

namespace {

// Must agree with the "wifi" part of kCannedStatusReply, which is sent as it stands while this
// link is in force.
constexpr SimulatedLink canned_link{"got ip", "GL-MT300N-V2-284", "192.168.8.164"};
// Counted in characters, not bytes; see utf8_length.
constexpr int32_t min_password_length = 8;
constexpr int join_status_requests = 2;  // status requests answered "connecting"

SimulatedLink link = canned_link;
// A flag, not a comparison: setting the link to the canned values by hand still switches to the
// built reply. Only reset_simulated_link sets it again.
bool link_is_canned = true;
// A join under way: its outcome and how many status requests still see it connecting.
bool join_pending = false;
// Decided when the join starts, but not shown until the status requests have been counted down.
bool join_succeeds = false;
int join_requests_left = 0;
// Rewritten in place, so its address stays the same. That lets send_request recognise a status
// reply that is still waiting, and lets that reply carry the newest link.
char status_reply[1024];

// The texts for the known states must match the table in link_state_of, or a status reader would
// take them for disconnected.
const char* status_text_of(int32_t link_state)
{
    switch (link_state) {
    case kWifiConnected: return "connected";
    case kWifiGotIp: return "got ip";
    case kWifiConnecting: return "connecting";
    default: return "disconnected";
    }
}

// Cuts the text to size - 1 bytes and always terminates it. The size must be at least 1, since 0
// would wrap around in the subtraction. The source may overlap the target, as when a caller passes
// back a field of simulated_link().
void copy_text(char* to, std::size_t size, const char* from)
{
    const std::size_t n = std::min(std::strlen(from), size - 1);
    std::memmove(to, from, n);
    to[n] = '\0';
}

// Must run after the link fields have changed, as it copies them into the text. It carries fewer
// fields than the canned reply, but still all those that read_getinfo_reply looks up.
void build_status_reply()
{
    json_format_to_buffer(status_reply, static_cast<int32_t>(sizeof status_reply),
                          "{\"id\":108,\"src\":%Q,\"result\":{\"id\":%Q,\"app\":\"qrt9-wifi\",\"fw_version\":\"1.0\","
                          "\"mac\":\"98F4AB1413C8\",\"arch\":\"esp32\","
                          "\"wifi\":{\"sta_ip\":%Q,\"ap_ip\":\"\",\"status\":%Q,\"ssid\":%Q}}}",
                          kSimulatedModuleId, kSimulatedModuleId, link.sta_ip, link.status, link.ssid);
}

// Changes the link and its reply together; apart from the reset, each change of the link goes
// through here. A null or empty ssid keeps the current name, which lets a join finish without
// carrying the name along.
void set_link(const char* status, const char* ssid, const char* sta_ip)
{
    copy_text(link.status, sizeof link.status, status);
    if (ssid != nullptr && ssid[0] != '\0') copy_text(link.ssid, sizeof link.ssid, ssid);
    copy_text(link.sta_ip, sizeof link.sta_ip, sta_ip);
    link_is_canned = false;
    build_status_reply();
}

// Characters of a UTF-8 text (continuation bytes do not count).
int32_t utf8_length(const char* text)
{
    int32_t n = 0;
    for (; *text != '\0'; ++text) {
        // A continuation byte has 10 as its top two bits. The two bytes C3 A9 of one accented
        // letter count once: C3 masks to C0 and is counted, A9 masks to 80 and is not.
        if ((static_cast<unsigned char>(*text) & 0xC0) != 0x80) ++n;
    }
    return n;
}

// "config.set": the station's network and password. Only the password's
// length is looked at; the local copy is wiped.
void start_join(const char* request, int32_t length)
{
    char ssid[33];
    char password[100];
    // Without a readable network name the request changes nothing, and a join already under way
    // goes on.
    if (json_read_string(request, length, "$.params.config.wifi.sta.ssid", ssid, sizeof ssid) < 0) return;
    // A password that cannot be read counts as empty, so the join still runs and ends in "wrong
    // password".
    if (json_read_string(request, length, "$.params.config.wifi.sta.pass", password, sizeof password) < 0) {
        password[0] = '\0';
    }
    join_succeeds = utf8_length(password) >= min_password_length;
    // Writing through volatile keeps the compiler from dropping these stores to an array that is
    // not read again.
    volatile char* wipe = password;
    for (std::size_t i = 0; i < sizeof password; ++i) wipe[i] = 0;
    join_pending = true;
    // A second "config.set" during a join starts the count afresh with the new network.
    join_requests_left = join_status_requests;
    set_link("connecting", ssid, "");
}

// A status request moves a join under way towards its outcome.
void advance_join()
{
    if (!join_pending) return;
    // The count starts at 2: the first two status requests bring it to 1 and 0 and still report
    // "connecting", and the third settles the join.
    if (join_requests_left > 0) {
        --join_requests_left;
        return;
    }
    join_pending = false;
    if (join_succeeds) {
        set_link("got ip", nullptr, "192.168.8.171");
    } else {
        // link_state_of does not know this text, so a reader gets kWifiDisconnected as the state
        // and finds the reason only in the status text.
        set_link("wrong password", nullptr, "");
    }
}

}  // namespace

const SimulatedLink& simulated_link() { return link; }

void set_simulated_link(int32_t link_state, const char* ssid)
{
    // Ends any join first, since a later status request would otherwise overwrite the link set
    // here.
    join_pending = false;
    // Only "got ip" has an address: the present one if there is one, else the default. Every other
    // state reports an empty address.
    const char* ip = link_state == kWifiGotIp ? (link.sta_ip[0] != '\0' ? link.sta_ip : "192.168.8.164") : "";
    char kept_ip[65];
    // The address may lie inside the link record that set_link is about to overwrite, so it is
    // copied out first.
    copy_text(kept_ip, sizeof kept_ip, ip);
    set_link(status_text_of(link_state), ssid, kept_ip);
}

const char* simulated_status_reply() { return link_is_canned ? kCannedStatusReply : status_reply; }

// Leaves the reply queue alone: a built status reply that is still waiting goes out with the last
// text built.
void reset_simulated_link()
{
    link = canned_link;
    link_is_canned = true;
    join_pending = false;
    join_requests_left = 0;
}

// A true result means that the request was accepted, not that a reply will follow. False is
// returned for a null request or one without a readable method.
bool SimulatedWifiModule::send_request(const char* request, ReplyHandler handler, std::uintptr_t context)
{
    if (request == nullptr) {
        return false;
    }
    const auto length = static_cast<int32_t>(std::strlen(request));
    char method[100];
    if (json_read_string(request, length, "$.method", method, sizeof method) < 0) {
        return false;
    }
    const char* reply = nullptr;
    if (std::strcmp(method, "wifi.scan") == 0) {
        reply = kCannedScanReply;
    } else if (std::strcmp(method, "sys.getinfo") == 0) {
        // The join moves on with each status request, even when no reply is queued for it below
        // because one is already waiting or no handler was given.
        advance_join();
        reply = simulated_status_reply();
    } else if (std::strcmp(method, "config.set") == 0) {
        // Leaves reply null, so the handler is not called; the outcome shows only in later status
        // replies.
        start_join(request, length);
    } else {
        char key[100];
        if (std::strcmp(method, "config.get") == 0 &&
            json_read_string(request, length, "$.params.key", key, sizeof key) >= 0 && std::strcmp(key, "wifi") == 0) {
            reply = kCannedConfigReply;
        }
    }
    // A caller that gave no handler wants no reply. A request whose answer
    // (the same reply for the same handler and context) is still waiting
    // gets no second copy of it, which would tell the caller nothing new: the
    // queue hands out one reply a second, while the settings screen polls the
    // status twice a second and the rescan button sends a scan at every
    // press, so copies would pile up without end and hold back every other
    // reply.
    const bool answer_waiting = reply != nullptr && pending_replies().contains(PendingReply{handler, reply, context});
    // The canned and the built status texts have different addresses, so one of each may wait for
    // the same handler and context after the link changes.
    if (reply != nullptr && handler != nullptr && !answer_waiting) {
        queue_reply(handler, reply, context);
    }
    return true;
}
