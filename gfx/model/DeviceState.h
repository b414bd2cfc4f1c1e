#pragma once
// The live values of the instrument, written by the back end and read by the
// user interface. One instance, `state` (DeviceRecords.h).
#include <array>
#include <cstdint>

#include "codes/ContaminationCodes.h"
#include "model/MeasurementResult.h"

// Values of DeviceState::activity. 0, 9 and any other value are no defined activity.
enum ActivityState : int32_t {
    activity_none = 0,
    activity_idle = 1,
    activity_flushing = 2,
    activity_homing = 3,
    activity_starting = 4,
    activity_sampling = 5,
    activity_emptying = 6,
    activity_waiting = 7,
    activity_low_pressure = 8,
    activity_flushing_2 = 10,
    activity_emptying_2 = 11,
    activity_pump_jam = 12,
    activity_sampling_2 = 13,
};

// Bits of DeviceState::status.
inline constexpr uint32_t status_result_active = 1u << 0;  // cleared when the result phase ends
inline constexpr uint32_t status_result_ready = 1u << 1;   // rising edge announces a new result
inline constexpr uint32_t status_result_bit2 = 1u << 2;    // set with bits 0 and 1, no reader
inline constexpr uint32_t status_bit3 = 1u << 3;           // watched by the Model only
inline constexpr uint32_t status_manual_flush = 1u << 12;  // manual flush running

// The humidity sensor's block; only the two readings are shown, but every field is watched.
struct RhSensorBlock {
    uint8_t sensor_status = 0;
    uint8_t sensor_flags = 0;
    int32_t sample_counter = 0;
    int32_t rh_x100 = 0;           // 0.01 %RH
    int32_t temperature_x100 = 0;  // 0.01 °C
    float raw_rh = 0.0f;
    float raw_temperature = 0.0f;

    bool operator==(const RhSensorBlock&) const = default;
};

struct DeviceState {
    std::array<int32_t, 8> counts{};  // particles per 100 ml, cumulative, per size channel
    int32_t temperature_x100 = 0;     // 0.01 °C
    int32_t rh_x100 = 0;              // 0.01 %RH
    int32_t test_number = 0;
    int32_t led_level = 0;                   // ADC counts
    ContaminationCodes codes{};              // codes of `counts` for `reporting_format`
    int32_t reporting_format = 0;            // ReportingFormat that `codes` were computed for
    uint32_t status = 0;                     // status_* bits
    int32_t progress_permille = 0;           // 0..1000
    int32_t clock = 0;                       // seconds since 1970 UTC
    int32_t usb_state = 0;                   // 0 none, 1..4 shown by the USB indicator
    const char* pump_status_text = nullptr;  // may be null: no text
    float pump_current_a = 0.0f;
    float pump_volume_ml = 0.0f;
    float pump_flow_ml_min = 0.0f;
    int32_t activity = 0;         // ActivityState
    uint8_t pressure_switch = 0;  // 1 = closed
    int32_t cycle_count = 0;
    float sample_volume_ml_f = 0.0f;  // sample volume in use, ml
    float fluid_required_ml = 0.0f;   // fluid a test needs, ml
    int32_t battery_percent = 0;
    float battery_charge_mah = 0.0f;
    float battery_capacity_mah = 0.0f;
    float adapter_current_a = 0.0f;
    float battery_current_a = 0.0f;
    float system_power_w = 0.0f;
    int32_t battery_charging = 0;  // non-zero while charging
    float battery_voltage_v = 0.0f;
    float discharge_current_a = 0.0f;  // load current of the run-time estimate
    int32_t signal_value = 0;
    int32_t signal_max_deviation = 0;
    int32_t signal_baseline = 0;
    int32_t signal_max = 0;
    int32_t signal_min = 0;
    int32_t signal_noise_pp = 0;
    RhSensorBlock rh_sensor{};
    float pressure_bar = 0.0f;
    MeasurementResult current_result{};  // the result being built, or the last one finished
};
