#pragma once
// Whatever shows scanned networks (the Wi-Fi panel) derives from this. A scan
// reply is delivered later, from the application tick, and by then the
// panel's screen may have been left: the reply therefore carries a handle,
// not the panel's address. Each target holds a handle of its own for as long
// as it lives (handles are never reused), and a reply whose handle no longer
// names a live target is dropped.

#include <cstdint>
#include <vector>

#include "WifiNetwork.h"

class ScanReplyTarget {
public:
    ScanReplyTarget();
    virtual ~ScanReplyTarget();
    ScanReplyTarget(const ScanReplyTarget&) = delete;
    ScanReplyTarget& operator=(const ScanReplyTarget&) = delete;

    // The context to send with a scan request for this target.
    std::uintptr_t reply_handle() const { return handle_; }

    // The list that an accepted scan reply replaces.
    virtual std::vector<WifiNetwork>& scanned_networks() = 0;

    // Called after an accepted scan reply has replaced the list.
    virtual void show_scanned_networks() = 0;

    // The live target with this handle, or null.
    static ScanReplyTarget* find(std::uintptr_t handle);

private:
    std::uintptr_t handle_;
    ScanReplyTarget* next_;
};
