#pragma once
// Which control sets each named quantity, for the window's control panel and
// for the controls of the browser page: a slider for a number in a range
// (the calibration date in days from the device clock), a toggle for a
// two-way choice, a chooser that steps through named choices.
#include <string>

#include "sim/InstrumentQuantities.h"

struct QuantityControls {
    bool slider = false;
    bool toggle = false;
    bool chooser = false;
    int32_t min = 0;  // the slider's range, in 1/scale of the unit (days for a date)
    int32_t max = 0;
};

// The calibration date's slider, in days from the device clock.
constexpr int32_t due_days_min = -365;
constexpr int32_t due_days_max = 730;

QuantityControls quantity_controls(const QuantityInfo& q);

// The value text that the table reads for a slider's `value`.
std::string slider_value_text(const QuantityInfo& q, int32_t value);

// Every quantity with its controls as a JSON array, in the table's order:
// {"name", "unit", "scale", "slider": [min, max] or null, "toggle", "choices": [...],
//  "form": "number", "date" or "time", "meaning"}.
std::string control_table_json();
