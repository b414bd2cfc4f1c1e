/*
 * Keeps the charge in its own double and derives the power readings in `state` from it.
 * start_simulated_battery() has to run before the ticks, since it takes the charge from `state`
 * and publishes everything. After that a tick writes only readings that moved, while the two
 * setters write all of them, also over values set elsewhere.
 */
#include "model/SimulatedBattery.h"

#include <algorithm>
#include <cmath>

#include "model/DeviceRecords.h"

namespace {

struct Battery {
    double charge_mah = 0.0;
    bool charging = false;
    bool pump_running = false;
};

Battery battery;

constexpr double empty_voltage_v = 3.3;
constexpr double full_voltage_v = 4.2;

float whole(double v) { return static_cast<float>(std::floor(v)); }
float thousandths(double v) { return static_cast<float>(std::round(v * 1000.0) / 1000.0); }

// The base load is read from `state` at each call, so a change there takes effect on the next
// tick.
double load_current_a()
{
    return static_cast<double>(state.discharge_current_a) + (battery.pump_running ? simulated_pump_current_a : 0.0);
}

// What the battery last told `state`: a reading is written only when it
// changes, so a value that someone else wrote stays until the battery has a
// new one.
struct PowerReadings {
    // The start publishes with force, so these initial values do not decide what is written; -1 is
    // a possible battery current.
    int32_t charging = -1;
    float charge_mah = -1.0f;
    float capacity_mah = -1.0f;
    int32_t percent = -1;
    float voltage_v = -1.0f;
    float adapter_current_a = -1.0f;
    float battery_current_a = -1.0f;
    float system_power_w = -1.0f;
};

PowerReadings published;

// T is deduced from all three values, so a caller must pass exactly the field's type, hence the
// casts.
template <class T>
void publish_field(T& field, T& last, T value, bool force)
{
    if (force || value != last) field = value;
    last = value;
}

void publish(bool force)
{
    const double fraction = std::clamp(battery.charge_mah / simulated_battery_capacity_mah, 0.0, 1.0);
    // Linear in the charge: 30 % gives 3.3 + 0.9 * 0.3 = 3.57 V.
    const double voltage = empty_voltage_v + (full_voltage_v - empty_voltage_v) * fraction;
    const bool full = battery.charge_mah >= simulated_battery_capacity_mah;
    // Negative while discharging: a 1 A load with the pump running reads -1.375 A.
    float current = thousandths(-load_current_a());
    if (battery.charging) current = full ? 0.0f : static_cast<float>(simulated_charge_current_a);
    PowerReadings& p = published;
    publish_field(state.battery_charging, p.charging, battery.charging ? 1 : 0, force);
    publish_field(state.battery_charge_mah, p.charge_mah, whole(battery.charge_mah), force);
    publish_field(state.battery_capacity_mah, p.capacity_mah, whole(simulated_battery_capacity_mah), force);
    publish_field(state.battery_percent, p.percent, static_cast<int32_t>(std::lround(fraction * 100.0)), force);
    publish_field(state.battery_voltage_v, p.voltage_v, thousandths(voltage), force);
    publish_field(state.adapter_current_a, p.adapter_current_a,
                  battery.charging ? static_cast<float>(simulated_adapter_current_a) : 0.0f, force);
    publish_field(state.battery_current_a, p.battery_current_a, current, force);
    publish_field(state.system_power_w, p.system_power_w, thousandths(voltage * load_current_a()), force);
}

}  // namespace

void start_simulated_battery()
{
    battery.charge_mah = std::clamp(static_cast<double>(state.battery_charge_mah), 0.0, simulated_battery_capacity_mah);
    battery.charging = state.battery_charging != 0;
    battery.pump_running = false;
    publish(true);
}

void simulate_battery_tick(double seconds, bool pump_running)
{
    battery.pump_running = pump_running;
    const double hours = seconds / 3600.0;
    if (battery.charging) {
        // A tick of 0.02 s adds about 0.008 mAh, so the whole-mAh reading moves once in about 120
        // ticks; the fraction survives only in the double.
        battery.charge_mah += simulated_charge_current_a * 1000.0 * hours;
    } else {
        battery.charge_mah -= load_current_a() * 1000.0 * hours;
    }
    battery.charge_mah = std::clamp(battery.charge_mah, 0.0, simulated_battery_capacity_mah);
    publish(false);
}

void set_simulated_battery_percent(int32_t percent)
{
    // Input outside the range is clamped: 150 counts as 100.
    battery.charge_mah = simulated_battery_capacity_mah * std::clamp(percent, 0, 100) / 100.0;
    publish(true);
}

void set_simulated_charging(bool charging)
{
    battery.charging = charging;
    publish(true);
}
