/*
 * Polls the device state on ticks and passes charge, charging flag and estimated time left to the
 * shared gauge update rule.
 */
#include "widgets/MediumBatteryGauge.h"

#include "model/DeviceRecords.h"
#include "ui/battery_estimate.h"

MediumBatteryGauge::MediumBatteryGauge(const DeviceState& device) : device_(device) {}

MediumBatteryGauge::MediumBatteryGauge() : MediumBatteryGauge(state) {}

void MediumBatteryGauge::handleTickEvent()
{
    const bool due = ticks_ % 10 == 0;
    // Restarting at 0 avoids signed overflow; as 2147483647 % 10 is 7, the update after the wrap
    // comes 8 ticks after the previous one instead of 10.
    ticks_ = ticks_ == INT32_MAX ? 0 : ticks_ + 1;
    if (!due) return;
    update(device_.battery_percent, device_.battery_charging != 0,
           battery_seconds_left(device_.battery_charge_mah, device_.discharge_current_a));
}

void MediumBatteryGauge::update(int32_t percent, bool charging, int32_t seconds_left)
{
    // The fill's length at full charge: from the left frame bar to the right one.
    const auto full = static_cast<int16_t>(frameRight.getX() - frameLeft.getX());
    // With the base layout, full is 78 - 0 = 78 pixels.
    const BatteryGaugeParts parts{fill, *this, valueTextBuffer, text_size, minimum_, maximum_, orientation_, full};
    update_battery_gauge(shown_, parts, percent, charging, seconds_left);
}
