/*
 * Spaces out status requests: 500 ms after the last one is still too early, 501 is enough.
 */
#include "WifiStatusPoll.h"

#include "WifiRequests.h"

bool WifiStatusPoll::tick(int32_t now_ms, WifiModuleStatus& status)
{
    // Unsigned subtraction keeps the elapsed time right when the counter wraps to negative values.
    const uint32_t elapsed = static_cast<uint32_t>(now_ms) - static_cast<uint32_t>(last_poll_ms_);
    if (elapsed <= kIntervalMs) {
        return false;
    }
    last_poll_ms_ = now_ms;
    send_status_request(status);
    return true;
}
