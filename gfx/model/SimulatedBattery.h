#pragma once
// The simulated battery and power supply: the charge runs down under the
// instrument's load (faster while the pump runs) or up while charging, and
// the power readings of `state` follow it. The readings are published in
// whole mAh, mV and mW, and each only when it changes, so that a slowly
// running battery wakes the screens only when a shown digit changes.
#include <cstdint>

// Full charge of the simulated battery; the start charge of 3200 mAh is 30 %.
inline constexpr double simulated_battery_capacity_mah = 3200.0 / 0.30;
inline constexpr double simulated_charge_current_a = 1.5;
inline constexpr double simulated_adapter_current_a = 2.0;
inline constexpr double simulated_pump_current_a = 0.375;  // exact in a float: shown as 375 mA

// Takes the start values of `state` (charge, charging, load current) as the
// battery's own and publishes every power reading.
void start_simulated_battery();

// One tick of `seconds` of simulated time (the tick scaled by the time factor).
void simulate_battery_tick(double seconds, bool pump_running);

// Sets the charge to `percent` (0..100) of the capacity; publishes at once.
void set_simulated_battery_percent(int32_t percent);

// Plugs in or pulls the charger; publishes at once.
void set_simulated_charging(bool charging);
