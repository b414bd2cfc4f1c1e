#pragma once
// One finished measurement. The back end builds it inside DeviceState and the
// result history keeps copies of it.
#include <array>
#include <cstdint>

struct MeasurementResult {
    int32_t timestamp = 0;  // seconds since 1970 UTC
    int32_t test_number = 0;
    std::array<char, 32> device_name{};     // the settings' label as UTF-8 (ResultLabel.h)
    std::array<int32_t, 8> counts{};        // particles per 100 ml, cumulative
    std::array<uint8_t, 64> code_limits{};  // signed 8-bit limits, 0x80 = none
    std::array<int16_t, 4> env_limits{};    // hundredths, -32768 = none
    int32_t reporting_format = 0;
    int32_t rh_x100 = 0;           // 0x8000 = no value
    int32_t temperature_x100 = 0;  // 0x8000 = no value
    uint32_t ui_flags = 0;
    int32_t flow_ml_min = 0;
    int32_t led_level = 0;
    int32_t sample_volume_ml = 0;
    float pressure_bar = 0.0f;
    int32_t test_type = 0;
    uint32_t status = 0;  // bit 0: valid for display

    bool operator==(const MeasurementResult&) const = default;
};

// A result with nothing in it: all zeros, no code limits and no
// environment limits.
MeasurementResult empty_measurement_result();
