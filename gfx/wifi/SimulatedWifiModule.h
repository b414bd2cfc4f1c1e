#pragma once
// Stands in for the Wi-Fi module in the emulator: answers "sys.getinfo" and
// "wifi.scan" (and "config.get" of the key "wifi") with canned replies
// through the deferred reply queue; accepts every other well-formed request
// without a reply.

#include "WifiModule.h"

class SimulatedWifiModule : public WifiModule {
public:
    bool send_request(const char* request, ReplyHandler handler, std::uintptr_t context) override;
};

// The network link that the simulated module reports in its status replies.
// It starts as the canned reply has it (got ip on GL-MT300N-V2-284). Joining
// a network ("config.set") reports "connecting" and, two status requests
// later, "got ip" on the chosen network, or "wrong password" when the
// password was shorter than 8 characters; the password itself is never kept.
struct SimulatedLink {
    char status[17];
    char ssid[33];
    char sta_ip[65];
};

// The link as reported now.
const SimulatedLink& simulated_link();

// Sets the link that the module reports from now on: `link_state` is one of
// the WifiLinkState values; an empty or null `ssid` keeps the network name.
void set_simulated_link(int32_t link_state, const char* ssid);

// The status reply that the module gives now: the canned reply while the
// link is the canned one, else a reply of the same form with this link.
const char* simulated_status_reply();

// Back to the canned link, with no join under way.
void reset_simulated_link();

// The module identifier that the canned replies carry.
extern const char kSimulatedModuleId[];

// The canned replies (constant, zero-terminated).
extern const char kCannedScanReply[];
extern const char kCannedStatusReply[];
extern const char kCannedConfigReply[];
