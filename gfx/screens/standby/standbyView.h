#pragma once
// The standby screen: a dark screen with the battery's charge bar and a wake
// button. Key code 1 enters the standby screen anew.
#include <cstdint>

#include "screens/standby/standbyViewBase.h"

class standbyView : public standbyViewBase {
public:
    // The bar `width` pixels wide (0..400) in `color`, redrawn.
    void show_charge(int16_t width, kit::Color color);

    void handleKeyEvent(uint8_t key) override;

    const charge_gaugeBase& charge_gauge() const { return chargeGauge; }

protected:
    // Back to the main screen.
    void wakeClicked() override;
};
