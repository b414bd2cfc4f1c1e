#pragma once
// The configuration that the screens edit and the back end obeys. One
// instance, `settings` (DeviceRecords.h); it starts from the defaults below.
#include <array>
#include <cstddef>
#include <cstdint>

enum TestType : int32_t {
    test_online = 0,
    test_online_continuous = 1,
    test_bottle = 2,
};

// Bits of DeviceSettings::hw_options.
inline constexpr uint32_t hw_pressure_switch = 1u << 0;
inline constexpr uint32_t hw_rh_sensor = 1u << 1;
inline constexpr uint32_t hw_wrd6 = 1u << 2;
inline constexpr uint32_t hw_show_temperature = 1u << 9;
inline constexpr uint32_t hw_printer = 1u << 10;
inline constexpr uint32_t hw_wifi = 1u << 11;

// Bits of DeviceSettings::ui_flags.
inline constexpr uint32_t ui_stop_when_clean = 1u << 2;
inline constexpr uint32_t ui_sample_volume_typed = 1u << 3;
inline constexpr uint32_t ui_flush_time_typed = 1u << 4;
inline constexpr uint32_t ui_wait_time_typed = 1u << 5;
inline constexpr uint32_t ui_exclude_size_a = 1u << 6;
inline constexpr uint32_t ui_simulation = 1u << 7;
inline constexpr uint32_t ui_show_water_content = 1u << 8;
inline constexpr uint32_t ui_verification_test = 1u << 11;
inline constexpr uint32_t ui_manual_bottle_sample = 1u << 12;

// Bits of DeviceSettings::print_options.
inline constexpr uint32_t print_detailed_counts = 1u << 0;
inline constexpr uint32_t print_test_reference = 1u << 1;
inline constexpr uint32_t print_automatically = 1u << 2;
inline constexpr uint32_t print_space_for_notes = 1u << 3;

// Bits of DeviceSettings::display_flags.
inline constexpr uint32_t display_fahrenheit = 1u << 0;
inline constexpr uint32_t display_psi = 1u << 1;
inline constexpr uint32_t display_diagnostics = 1u << 2;

inline constexpr uint8_t no_code_limit = 0x80;
inline constexpr int16_t no_env_limit = -32768;
inline constexpr int32_t no_date = static_cast<int32_t>(0x80000000u);

using DeviceName = std::array<char16_t, 32>;

// Writes an 8-bit text into a 16-bit name, widening each byte; at most 31
// characters are taken, and the terminating zero always fits. The characters
// after the terminator keep their contents.
inline void set_device_name(DeviceName& name, const char* text)
{
    std::size_t i = 0;
    for (; i + 1 < name.size() && text[i] != '\0'; ++i) {
        name[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    }
    name[i] = u'\0';
}

struct DeviceSettings {
    int32_t serial_number = 999999999;
    uint32_t hw_options = 0x403;
    int32_t calibration_due = no_date;
    int32_t confirmations = 0;
    int32_t reporting_format = 0;                // ReportingFormat of new results
    int32_t test_type = test_online_continuous;  // TestType
    uint32_t ui_flags = 0x180;
    int32_t wait_time_s = 0;
    int32_t language = 0;             // 0..7
    int32_t brightness_percent = 50;  // 30..100
    int32_t sample_volume_ml = 20;
    int32_t flush_time_s = 0;
    DeviceName device_name{};  // "UNCALIBRATED"
    uint32_t print_options = 3;
    uint32_t display_flags = 4;
    int32_t detail_mode = 2;                // 0 detailed counts, 1 graph, 2 graph with curve
    int32_t repeat_count = 0;               // 0 = endless
    std::array<uint8_t, 64> code_limits{};  // all no_code_limit
    std::array<int16_t, 4> env_limits{};    // all no_env_limit
    int32_t utc_offset = 0;                 // seconds
    int32_t bottle_size_ml = 0;
    int32_t custom_fluid_ml = 50;
    uint8_t custom_fluid_set = 0;
    int32_t flush_volume_ml = 100;
    std::array<int32_t, 4> wrd6_online_params{120, 60, 50, 25};
    std::array<int32_t, 4> wrd6_bottle_params{70, 35, 36, 12};

    DeviceSettings()
    {
        set_device_name(device_name, "UNCALIBRATED");
        code_limits.fill(no_code_limit);
        env_limits.fill(no_env_limit);
    }

    bool operator==(const DeviceSettings&) const = default;
};
