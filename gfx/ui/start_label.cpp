/*
 * Chooses text ids, colours and touchability for the test controls from the device activity, the
 * status word and the settings passed in. Nothing is kept between calls. The start label comes
 * from table searches with a fallback, while the flush button is decided by early returns whose
 * order matters.
 */
#include "ui/start_label.h"

#include "model/DeviceState.h"
#include "texts/TextIds.h"

namespace {

constexpr kit::Color idle_green = kit::Color::rgb(0, 255, 0);
constexpr kit::Color busy_red = kit::Color::rgb(255, 0, 0);
constexpr kit::Color flush_yellow = kit::Color::rgb(255, 255, 0);
constexpr kit::Color disabled_black = kit::Color::rgb(0, 0, 0);


struct ActivityLabel {
    int32_t activity;
    kit::TypedTextId text;
};

// Every busy state is shown in red; activity 1 alone is green.
constexpr ActivityLabel activity_labels[] = {
    {activity_idle, TextId::activity_start},
    {activity_flushing, TextId::activity_flushing},
    {activity_flushing_2, TextId::activity_flushing},
    {activity_homing, TextId::activity_homing},
    {activity_starting, TextId::activity_starting},
    {activity_sampling, TextId::activity_sampling},
    {activity_sampling_2, TextId::activity_sampling},
    {activity_emptying, TextId::activity_emptying},
    {activity_emptying_2, TextId::activity_emptying},
    {activity_waiting, TextId::activity_waiting},
    {activity_low_pressure, TextId::activity_low_pressure},
    {activity_pump_jam, TextId::activity_pump_jam},
};

// Kept apart from the table above so that 15 and 18 are recognised only when the caller asks for
// drain states.
constexpr ActivityLabel drain_labels[] = {
    {15, TextId::activity_drain_block},
    {18, TextId::activity_stopping},
};

}  // namespace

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
    // Reached by activities in no searched table, which includes 15 and 18 without `drain_states`.
    return {TextId::activity_none, busy_red};
}

FlushButtonLook flush_button_look(int32_t activity, uint32_t status, bool bottle_override)
{
    // Goes first because it overrides both activity and status; black here does not mean
    // untouchable.
    if (bottle_override) return {TextId::manual_flush, disabled_black, true};
    const bool flushing = (status & status_manual_flush) != 0;
    const kit::TypedTextId text = flushing ? TextId::activity_flushing : TextId::manual_flush;
    // The text is chosen before this return, so a busy device still shows a running manual flush,
    // in black.
    if (activity != activity_idle) return {text, disabled_black, false};
    return {text, flushing ? busy_red : flush_yellow, true};
}

kit::TypedTextId test_type_text(int32_t test_type)
{
    switch (test_type) {
    case 1: return TextId::start_online_continuous;
    case 2: return TextId::start_bottle_sample;
    default: return TextId::start_online_test;
    }
}

kit::TypedTextId format_name_text(int32_t format)
{
    // Adds the format to the first name's id, so the ten ids must be consecutive and in format
    // order: 7 gives format_iso_4406 + 7, while 12 falls back to format_iso_4406.
    return kit::TypedTextId(TextId::format_iso_4406 + ((format >= 0 && format <= 9) ? format : 0));
}
