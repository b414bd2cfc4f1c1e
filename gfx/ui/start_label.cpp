#include "ui/start_label.h"

#include "model/DeviceState.h"

namespace {

constexpr kit::Color idle_green = kit::Color::rgb(0, 255, 0);
constexpr kit::Color busy_red = kit::Color::rgb(255, 0, 0);
constexpr kit::Color flush_yellow = kit::Color::rgb(255, 255, 0);
constexpr kit::Color disabled_black = kit::Color::rgb(0, 0, 0);

constexpr kit::TypedTextId text_no_activity = 108;  // "..."
constexpr kit::TypedTextId text_flushing = 115;     // "Flushing"
constexpr kit::TypedTextId text_manual_flush = 170;  // "Manual Flush"

struct ActivityLabel {
    int32_t activity;
    kit::TypedTextId text;
};

// Every busy state is shown in red; activity 1 alone is green.
constexpr ActivityLabel activity_labels[] = {
    {activity_idle, 116},          // "Start"
    {activity_flushing, 115},      // "Flushing"
    {activity_flushing_2, 115},
    {activity_homing, 113},        // "Homing..."
    {activity_starting, 112},      // "Starting..."
    {activity_sampling, 111},      // "Sampling..."
    {activity_sampling_2, 111},
    {activity_emptying, 110},      // "Emptying..."
    {activity_emptying_2, 110},
    {activity_waiting, 109},       // "Waiting..."
    {activity_low_pressure, 118},  // "LOW PRESSURE"
    {activity_pump_jam, 117},      // "PUMP JAM"
};

constexpr ActivityLabel drain_labels[] = {
    {15, 107},  // "DRAIN BLOCK"
    {18, 114},  // "Stopping..."
};

} // namespace

ButtonLabel start_label(int32_t activity, bool drain_states)
{
    for (const ActivityLabel& l : activity_labels) {
        if (l.activity == activity) return {l.text, activity == activity_idle ? idle_green : busy_red};
    }
    if (drain_states) {
        for (const ActivityLabel& l : drain_labels) {
            if (l.activity == activity) return {l.text, busy_red};
        }
    }
    return {text_no_activity, busy_red};
}

FlushButtonLook flush_button_look(int32_t activity, uint32_t status, bool bottle_override)
{
    if (bottle_override) return {text_manual_flush, disabled_black, true};
    const bool flushing = (status & status_manual_flush) != 0;
    const kit::TypedTextId text = flushing ? text_flushing : text_manual_flush;
    if (activity != activity_idle) return {text, disabled_black, false};
    return {text, flushing ? busy_red : flush_yellow, true};
}

kit::TypedTextId test_type_text(int32_t test_type)
{
    switch (test_type) {
    case 1: return 197;  // "ONLINE - CONTINUOUS"
    case 2: return 198;  // "BOTTLE SAMPLE"
    default: return 196; // "ONLINE TEST"
    }
}

kit::TypedTextId format_name_text(int32_t format)
{
    constexpr kit::TypedTextId first_format_name = 152;  // "ISO 4406" .. "GOST 17216"
    return kit::TypedTextId(first_format_name + ((format >= 0 && format <= 9) ? format : 0));
}
