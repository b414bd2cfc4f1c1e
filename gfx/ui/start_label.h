#pragma once
// The labels of the test controls that both result screens share: the start
// button's label for the device activity, the manual-flush button's label
// and touchability, and the test-type text.
#include <cstdint>

#include "kit/Color.h"
#include "kit/Types.h"

struct ButtonLabel {
    kit::TypedTextId text;
    kit::Color colour;
};

// The start button's label for `activity`: "Start" in green when idle, the
// phase's name in red while busy, "..." in red for 0, 9 and any unknown
// value. With `drain_states` (WRD6) activity 15 reads "DRAIN BLOCK" and 18
// "Stopping...".
ButtonLabel start_label(int32_t activity, bool drain_states = false);

struct FlushButtonLook {
    kit::TypedTextId text;
    kit::Color colour;
    bool touchable;
};

// The manual-flush button for `activity` and the device `status` word:
// idle: touchable, "Flushing" in red while a manual flush runs (status bit
// 12), else "Manual Flush" in yellow; busy: the same text in black, not
// touchable. `bottle_override` (a bottle test without a manual flush) turns
// it into a black, touchable "Manual Flush" whatever the activity.
FlushButtonLook flush_button_look(int32_t activity, uint32_t status, bool bottle_override);

// "ONLINE - CONTINUOUS" for 1, "BOTTLE SAMPLE" for 2, "ONLINE TEST" for
// any other test type.
kit::TypedTextId test_type_text(int32_t test_type);

// The format name of `format` (0..9); any other value names ISO 4406.
kit::TypedTextId format_name_text(int32_t format);
