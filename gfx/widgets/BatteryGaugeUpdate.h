#pragma once
// The update rule that both battery gauges share: from a percentage, a
// charging flag and the seconds left, the fill's length and colour and the
// gauge text. A gauge redraws only when the shown minute, percentage or
// charging flag changes; its first update always shows.
#include <cstddef>
#include <cstdint>

#include "kit/Types.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/TextArea.h"

// What a gauge shows now.
struct BatteryGaugeShown {
    bool shown = false;   // false until the first update: that one always shows
    int32_t percent = 0;  // the percentage as given (the text shows it)
    int32_t value = 0;    // the percentage limited to the gauge's range (the fill shows it)
    int32_t minutes = 0;  // whole minutes left; -1 without an estimate
    bool charging = false;
};

// The parts of a gauge that the rule sets.
struct BatteryGaugeParts {
    kit::Box& fill;
    kit::Drawable& gauge;  // redrawn as a whole
    char16_t* text;        // the value text's wildcard buffer
    std::size_t text_size;
    int32_t minimum;
    int32_t maximum;
    int32_t orientation;  // 0: the fill grows in width, 1: in height
    int16_t full_length;  // fill length at the maximum
};

// The update of a gauge with (percent, charging, seconds_left); seconds_left
// below 0 means no estimate. Returns false when nothing changed (nothing is
// touched then).
bool update_battery_gauge(BatteryGaugeShown& shown, const BatteryGaugeParts& parts, int32_t percent, bool charging,
                          int32_t seconds_left);
