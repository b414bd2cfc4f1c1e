#pragma once
// The settings screen's status poll: "sys.getinfo" at most once every 500 ms
// of application time.

#include <cstdint>

struct WifiModuleStatus;

class WifiStatusPoll {
public:
    static constexpr uint32_t kIntervalMs = 500;

    // Called every tick with the application millisecond counter; sends the
    // status request when more than kIntervalMs have passed since the last
    // one. Returns true when it sent one.
    bool tick(int32_t now_ms, WifiModuleStatus& status);

private:
    int32_t last_poll_ms_ = 0;
};
