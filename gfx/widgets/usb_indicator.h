#pragma once
// The USB indicator: shows the device's USB link state (`usb_state`, 0 none
// .. 4) by its pictures. It registers itself for ticks at construction and
// reads the state then and on every tick; an unchanged state costs one
// comparison. The first state it sees always shows, so a state of 0 at
// construction hides every picture.
#include <cstdint>

#include "model/DeviceState.h"
#include "widgets/usb_indicatorBase.h"

class usb_indicator : public usb_indicatorBase {
public:
    explicit usb_indicator(const DeviceState& device);
    usb_indicator();  // on the shared `state`

    // Shows the state now, whatever was shown before (owners call it from
    // their setup).
    void initialize() override;
    void handleTickEvent() override;

    // Shows state `u`: the plug for any state but 0, the link for states
    // above 1, the third and fourth pictures for states 3 and 4.
    void show_state(int32_t u);
    int32_t shown_state() const { return shownState_; }

private:
    const DeviceState& device_;
    int32_t shownState_ = 0;
};
