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

// The module identifier that the canned replies carry.
extern const char kSimulatedModuleId[];

// The canned replies (constant, zero-terminated).
extern const char kCannedScanReply[];
extern const char kCannedStatusReply[];
extern const char kCannedConfigReply[];
