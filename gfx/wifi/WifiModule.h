#pragma once
// The point where requests leave for the Wi-Fi module. The emulator talks to
// the simulated module; a real transport would be another WifiModule.

#include <cstdint>

#include "ReplyQueue.h"

class WifiModule {
public:
    virtual ~WifiModule() = default;

    // Takes one zero-terminated request line; true when accepted. A reply,
    // if any, reaches `handler` with `context` later, never inside the call.
    virtual bool send_request(const char* request, ReplyHandler handler, std::uintptr_t context) = 0;
};

// Sends through the installed module (the simulated one unless another was
// installed).
bool wifi_send_request(const char* request, ReplyHandler handler, std::uintptr_t context);

// Installs the module that wifi_send_request talks to; null brings back the
// simulated module. Returns the one installed before.
WifiModule* install_wifi_module(WifiModule* module);
