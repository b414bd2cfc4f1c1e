#pragma once
// The Wi-Fi indicator: shows the module's link state (`link_state`: 0
// disconnected, 1 connected without an address, 2 got an address, 3
// connecting). It registers itself for ticks at construction and reads the
// state then and on every tick; an unchanged state costs one comparison. The
// first state it sees always shows.
#include <cstdint>

#include "widgets/wifi_indicatorBase.h"
#include "wifi/WifiModuleStatus.h"

class wifi_indicator : public wifi_indicatorBase {
public:
    explicit wifi_indicator(const WifiModuleStatus& status);
    wifi_indicator();  // on the shared `wifi_module_status`

    void handleTickEvent() override;

    // Shows state `w`: the symbol at full strength only with an address
    // (dimmed otherwise), the off badge when disconnected, the on badge with
    // an address, the question mark while connecting.
    void show_state(int32_t w);
    int32_t shown_state() const { return shownState_; }

private:
    const WifiModuleStatus& status_;
    int32_t shownState_ = 0;
};
