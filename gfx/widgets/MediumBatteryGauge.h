#pragma once
// The WRD6 screen's battery gauge. It reads the battery fields of the device
// state itself: on its first tick and then every 10th tick (every 200 ms) it
// shows the charge, the charging flag and the time left by the battery
// gauges' update rule. Its owner registers it for ticks.
#include <cstdint>

#include "model/DeviceState.h"
#include "widgets/BatteryGaugeUpdate.h"
#include "widgets/MediumBatteryGaugeBase.h"

class MediumBatteryGauge : public MediumBatteryGaugeBase {
public:
    explicit MediumBatteryGauge(const DeviceState& device);
    MediumBatteryGauge();  // on the shared `state`

    void handleTickEvent() override;

    // The update rule with (percent, charging, seconds_left).
    void update(int32_t percent, bool charging, int32_t seconds_left);

    const char16_t* text() const { return valueTextBuffer; }
    const kit::Box& fillBox() const { return fill; }
    const BatteryGaugeShown& shown() const { return shown_; }

private:
    const DeviceState& device_;
    int32_t ticks_ = 0;
    BatteryGaugeShown shown_;
    int32_t minimum_ = 0;
    int32_t maximum_ = 100;
    int32_t orientation_ = 0;
};
