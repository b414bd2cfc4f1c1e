#pragma once
// The named quantities of the simulated instrument that a user may set while
// it runs: one table behind the start option --set NAME=VALUE, the script
// command "set NAME VALUE" and the control panel. Parsing checks the name and
// the range and changes nothing; applying writes the records between ticks,
// so the screens follow on the next tick.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

enum class QuantityId : int32_t {
    fluid,
    water,
    temperature,
    pressure,
    pressure_switch,
    battery,
    charging,
    usb,
    wifi,
    wifi_link,
    printer,
    calibration_due,
    clock,
    timezone,
    time_factor,
    pace,
};

// How a value is written. A quantity takes one of its choice names, or a
// number in min..max (numbers are held in 1/scale of the unit), or both.
enum class QuantityForm : int32_t {
    number,  // a decimal number with at most log10(scale) decimals
    date,    // calibration_due: YYYY-MM-DD, +DAYS or -DAYS from the device clock
    time,    // clock: YYYY-MM-DDTHH:MM:SS (UTC) or seconds since 1970
};

struct QuantityInfo {
    QuantityId id;
    const char* name;
    const char* unit;  // "" when it has none
    QuantityForm form;
    bool has_number;  // a number in min..max is accepted
    int32_t min;      // in 1/scale of the unit
    int32_t max;
    int32_t scale;                         // 1, 10 or 100
    std::span<const char* const> choices;  // names accepted besides numbers
    const char* meaning;
};

// A checked value, ready to apply.
struct QuantitySetting {
    QuantityId id = QuantityId::fluid;
    int32_t choice = -1;    // index into the choices, or -1 for a number
    int64_t number = 0;     // in 1/scale of the unit; seconds for clock and dates
    bool relative = false;  // calibration_due in days from the device clock
};

// Every quantity, in the order of --help.
std::span<const QuantityInfo> instrument_quantities();

// The quantity of `name`, or null.
const QuantityInfo* find_quantity(std::string_view name);

// Checks `value` for the quantity `name`. False with a one-line reason in
// `error` (naming the quantity and what it takes) on an unknown name or a
// value out of range.
bool parse_quantity(std::string_view name, std::string_view value, QuantitySetting& out, std::string& error);

// "NAME=VALUE" of --set, checked as parse_quantity does.
bool parse_assignment(std::string_view text, QuantitySetting& out, std::string& error);

// Writes a checked value into the simulated instrument's records.
void apply_quantity(const QuantitySetting& setting);

// A value written out as parse_quantity takes it; short enough for any
// quantity, so reading back needs no allocation.
struct QuantityText {
    char text[32] = {};
    std::string_view view() const { return text; }
};

// The quantity's value now, read back from the records that apply_quantity
// writes (and that the simulation moves on: the readings, the battery, the
// clock): its choice where the value is one of them, else the number, date
// or time. Parsing its text gives the same setting again (a calibration date
// set in days from the clock keeps its time of day, which the text leaves out:
// set again, it is the same date at midnight).
QuantitySetting read_quantity(QuantityId id);

// `setting` as the text that parse_quantity takes for it ("dirty", "45.5",
// "2027-01-03", "2027-01-03T10:33:00", "none").
QuantityText quantity_text(const QuantitySetting& setting);

// read_quantity and quantity_text in one.
QuantityText quantity_value(QuantityId id);

// The names with units and ranges, one a line, for --help.
std::string quantities_usage();
