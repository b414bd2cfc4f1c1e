/*
 * Lets text set and show values of the simulated instrument, with one constant table giving the
 * names, ranges, scales and choices. Text is first checked into a QuantitySetting, which touches
 * no record; applying that setting then writes the shared globals `state`, `settings` and
 * `simulated_environment`. Reading goes the other way, from those globals to a setting and on to
 * text that the parser takes again. Numbers travel as integers in 1/scale of the unit, so 45.5 at
 * scale 100 is 4550. Applying does no range check of its own and relies on the setting having been
 * parsed first.
 */
#include "sim/InstrumentQuantities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "SimulatedWifiModule.h"
#include "WifiModuleStatus.h"
#include "model/DeviceRecords.h"
#include "model/SimulatedBattery.h"
#include "model/SimulatedEnvironment.h"

namespace {

// The index of a name is cast straight to FluidSource when applied, so the order here has to
// follow that enum's values 0 to 3.
constexpr const char* fluid_choices[] = {"sequence", "clean", "typical", "dirty"};
// Index 1 is the state that switched_on takes as on, so "closed" must stay second.
constexpr const char* switch_choices[] = {"open", "closed"};
constexpr const char* on_off[] = {"off", "on"};
// In the order of the link states (0 disconnected .. 3 connecting).
constexpr const char* link_choices[] = {"disconnected", "connected", "got-ip", "connecting"};
// Index 0 is what apply_quantity and read_quantity use for "no date"; a further choice would need
// a branch of its own in both.
constexpr const char* date_choices[] = {"none"};
// In the order of TestPace.
constexpr const char* pace_choices[] = {"demo", "real"};
constexpr std::span<const char* const> no_choices{};

constexpr int64_t seconds_per_day = 86400;
constexpr int32_t max_relative_days = 3650;

// The row position must equal the id, because rows are also fetched by index. Min and max are in
// 1/scale of the unit: the time zone's -1200..1400 at scale 100 means -12 to +14 hours. Where
// has_number is false the two zeros are placeholders and are not used as a range.
constexpr QuantityInfo quantities[] = {
    {QuantityId::fluid, "fluid", "code", QuantityForm::number, true, fluid_code_min, fluid_code_max, 1, fluid_choices,
     "cleanliness of the next results: a profile, or the ISO 4406 scale number of >4 um(c)"},
    {QuantityId::water, "water", "%RH", QuantityForm::number, true, 0, 10000, 100, no_choices,
     "water content of the sample (the reading now and of the next results)"},
    {QuantityId::temperature, "temperature", "C", QuantityForm::number, true, -4000, 15000, 100, no_choices,
     "temperature of the sample (the reading now and of the next results)"},
    {QuantityId::pressure, "pressure", "bar", QuantityForm::number, true, 0, 40000, 100, no_choices,
     "inlet pressure (the reading now and of the next results)"},
    {QuantityId::pressure_switch, "pressure_switch", "", QuantityForm::number, true, 0, 1, 1, switch_choices,
     "pressure switch; an online test waits at LOW PRESSURE while it is open"},
    {QuantityId::battery, "battery", "%", QuantityForm::number, true, 0, 100, 1, no_choices, "battery charge"},
    {QuantityId::charging, "charging", "", QuantityForm::number, true, 0, 1, 1, on_off, "charger plugged in"},
    {QuantityId::usb, "usb", "", QuantityForm::number, true, 0, 4, 1, no_choices,
     "USB link state (0 none .. 4 the fourth state)"},
    {QuantityId::wifi, "wifi", "", QuantityForm::number, true, 0, 1, 1, on_off, "Wi-Fi module fitted"},
    {QuantityId::wifi_link, "wifi_link", "", QuantityForm::number, false, 0, 0, 1, link_choices,
     "what the Wi-Fi module reports of its link"},
    {QuantityId::printer, "printer", "", QuantityForm::number, true, 0, 1, 1, on_off, "printer fitted"},
    {QuantityId::calibration_due, "calibration_due", "", QuantityForm::date, false, 0, 0, 1, date_choices,
     "calibration due date (days count from the device clock)"},
    {QuantityId::clock, "clock", "", QuantityForm::time, false, 0, 0, 1, no_choices, "device clock"},
    {QuantityId::timezone, "timezone", "h", QuantityForm::number, true, -1200, 1400, 100, no_choices,
     "time-zone offset from UTC in hours"},
    {QuantityId::time_factor, "time_factor", "x", QuantityForm::number, true, time_factor_min, time_factor_max, 1,
     no_choices, "tests, pump and battery run this many times faster"},
    {QuantityId::pace, "pace", "", QuantityForm::number, false, 0, 0, 1, pace_choices,
     "how long a test takes: demo, a fixed 4 s cycle; real, the flush, sample, wait and repeats of the settings"},
};

// read_quantity finds a quantity's row by its id.
constexpr bool rows_in_id_order()
{
    // Compares each row's id with its index, at compile time.
    for (std::size_t i = 0; i < std::size(quantities); ++i) {
        if (static_cast<std::size_t>(quantities[i].id) != i) return false;
    }
    return true;
}
// Stops the build when a row is out of place, since number_of and quantity_text would otherwise
// take the range and choices of another quantity. A new enumerator needs its row at the same
// position.
static_assert(rows_in_id_order());

// The number of digits after the point that a scale can hold: 100 gives 2, 10 gives 1, 1 gives 0.
int decimals_of(int32_t scale) { return scale >= 100 ? 2 : (scale >= 10 ? 1 : 0); }

// A decimal number with at most `decimals` digits after the point, in units
// of 10^-decimals.
bool parse_decimal(std::string_view text, int decimals, int64_t& out)
{
    // Works in integers throughout, so no binary rounding gets in. "-12.5" with two decimals gives
    // whole 12 and fraction 5, padded to 50, and so -(12 * 100 + 50) = -1250.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t whole = 0;
    int digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        // At most 12 whole digits, leading zeros included, which keeps the scaled result far
        // inside 64 bits at the scales used here.
        if (digits >= 12) return false;
        whole = whole * 10 + (text[i] - '0');
    }
    int64_t fraction = 0;
    int fraction_digits = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // Surplus decimals are refused, not rounded, so what is stored is exactly what was
            // typed.
            if (++fraction_digits > decimals) return false;
            fraction = fraction * 10 + (text[i] - '0');
        }
        if (fraction_digits == 0) return false;
    }
    // At least one digit before the point and nothing after the number: ".5" and "5 C" both fail.
    if (digits == 0 || i != text.size()) return false;
    // Pads the fraction to full width, so that ".5" and ".50" after the same whole part mean the
    // same.
    for (int d = fraction_digits; d < decimals; ++d) fraction *= 10;
    int64_t scale = 1;
    for (int d = 0; d < decimals; ++d) scale *= 10;
    // The sign goes on last, over whole and fraction together; taken from the whole part alone it
    // would be lost in "-0.5".
    out = (whole * scale + fraction) * (negative ? -1 : 1);
    return true;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t days_from_civil(int64_t y, int64_t m, int64_t d)
{
    // Counts years from March, which puts the leap day at the end of the year, so January and
    // February belong to the year before. For 1970-01-01 this gives year 1969, era 4, yoe 369, doy
    // 306 and doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    // Integer division rounds toward zero; the shift by 399 makes it round down for negative
    // years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Takes exactly `count` digits from position `at`, with no sign or blank allowed. `out` may hold a
// partial number after a failure.
bool fixed_digits(std::string_view text, std::size_t at, std::size_t count, int64_t& out)
{
    if (at + count > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// The civil date of a day count since 1970-01-01 (the inverse of days_from_civil).
void civil_from_days(int64_t z, int64_t& y, int64_t& m, int64_t& d)
{
    // Day 0 becomes 719468, which is era 4 with doe 135080; that yields yoe 369, doy 306 and mp
    // 10, hence 1 January, and the year goes up by one to 1970 because January counts to the
    // March-based year before.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

// Full centuries are leap years only when divisible by 400: 2000 is one, 2100 is not.
bool is_leap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// YYYY-MM-DD, optionally followed by THH:MM:SS; within the 32-bit device time.
bool parse_date_time(std::string_view text, bool with_time, int64_t& seconds)
{
    // The time parts stay zero when no time is asked for, so a bare date means midnight UTC.
    int64_t y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    const std::size_t length = with_time ? 19 : 10;
    // The exact length is tested first, which makes the fixed positions below valid to index.
    if (text.size() != length || !fixed_digits(text, 0, 4, y) || text[4] != '-' || !fixed_digits(text, 5, 2, m) ||
        text[7] != '-' || !fixed_digits(text, 8, 2, d)) {
        return false;
    }
    if (with_time && (text[10] != 'T' || !fixed_digits(text, 11, 2, hh) || text[13] != ':' ||
                      !fixed_digits(text, 14, 2, mm) || text[16] != ':' || !fixed_digits(text, 17, 2, ss))) {
        return false;
    }
    constexpr int month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes month_days; the order of these conditions matters.
    if (m < 1 || m > 12 || d < 1 || d > month_days[m - 1] + (m == 2 && is_leap(y) ? 1 : 0)) return false;
    if (hh > 23 || mm > 59 || ss > 59) return false;
    seconds = days_from_civil(y, m, d) * seconds_per_day + hh * 3600 + mm * 60 + ss;
    // Dates before 1970 come out negative and are refused. The last moment accepted is
    // 2038-01-19T03:14:07.
    return seconds >= 0 && seconds <= INT32_MAX;
}

// Writes a scaled integer back as a decimal: -1250 at scale 100 becomes "-12.5".
std::string number_text(int64_t v, int32_t scale)
{
    std::string text = std::to_string(v / scale);
    const int64_t rest = std::llabs(v % scale);
    if (rest != 0) {
        // Adding the scale before converting keeps leading zeros of the fraction: a rest of 5 at
        // scale 100 becomes "105" and then "05".
        std::string f = std::to_string(rest + scale).substr(1);
        while (!f.empty() && f.back() == '0') f.pop_back();
        // For -50 at scale 100 the whole part is 0 and carries no sign, so the minus is put back
        // to give "-0.5".
        if (v < 0 && v / scale == 0) text = "-" + text;
        text += "." + f;
    }
    return text;
}

// What the quantity takes, as the error line and --help give it.
std::string accepted(const QuantityInfo& q)
{
    std::string text;
    for (std::size_t i = 0; i < q.choices.size(); ++i) {
        // " or " joins the last choice only if no range follows; otherwise commas are used and the
        // range brings its own " or ", as in "off, on or 0..1".
        if (i > 0) text += i + 1 == q.choices.size() && !q.has_number && q.form == QuantityForm::number ? " or " : ", ";
        text += q.choices[i];
    }
    // Dates and times describe their forms in words, and the choice list built above is dropped.
    if (q.form == QuantityForm::date)
        return "YYYY-MM-DD, +DAYS or -DAYS (up to " + std::to_string(max_relative_days) + "), or none";
    if (q.form == QuantityForm::time) return "YYYY-MM-DDTHH:MM:SS (UTC, 1970..2038) or seconds since 1970";
    if (q.has_number) {
        if (!text.empty()) text += " or ";
        text += number_text(q.min, q.scale) + ".." + number_text(q.max, q.scale);
        if (q.unit[0] != '\0') text += std::string(" ") + q.unit;
    }
    return text;
}

// The match is exact and case-sensitive; -1 also covers quantities without choices.
int32_t find_choice(const QuantityInfo& q, std::string_view value)
{
    for (std::size_t i = 0; i < q.choices.size(); ++i) {
        if (value == q.choices[i]) return static_cast<int32_t>(i);
    }
    return -1;
}

// Choice names are tried before any number or date. `out` may be partly filled on failure, so the
// caller passes a scratch setting.
bool parse_value(const QuantityInfo& q, std::string_view value, QuantitySetting& out)
{
    out.choice = find_choice(q, value);
    if (out.choice >= 0) return true;
    int64_t v = 0;
    switch (q.form) {
    case QuantityForm::date:
        // A leading sign marks days from the clock. They stay a day count here and meet the clock
        // when the setting is applied.
        if (!value.empty() && (value[0] == '+' || value[0] == '-')) {
            if (!parse_decimal(value, 0, v) || v < -max_relative_days || v > max_relative_days) return false;
            out.relative = true;
            out.number = v;
            return true;
        }
        if (!parse_date_time(value, false, v)) return false;
        out.number = v;
        return true;
    case QuantityForm::time:
        // The written form is tried first, then plain seconds, which must fit the 32-bit device
        // time.
        if (parse_date_time(value, true, v) || (parse_decimal(value, 0, v) && v >= 0 && v <= INT32_MAX)) {
            out.number = v;
            return true;
        }
        return false;
    case QuantityForm::number: break;
    }
    // The range is compared in scaled units: "100.01" %RH becomes 10001 and fails against the
    // maximum of 10000.
    if (!q.has_number || !parse_decimal(value, decimals_of(q.scale), v) || v < q.min || v > q.max) return false;
    out.number = v;
    return true;
}

// Changes the given bit alone, so the other options in the word survive.
void set_flag(uint32_t& word, uint32_t bit, bool on) { word = on ? (word | bit) : (word & ~bit); }

// A choice of off/on or a number 0/1.
bool switched_on(const QuantitySetting& s) { return s.choice >= 0 ? s.choice == 1 : s.number != 0; }

}  // namespace

std::span<const QuantityInfo> instrument_quantities() { return quantities; }

// The result points into the constant table and stays valid for the whole run; nobody frees it.
const QuantityInfo* find_quantity(std::string_view name)
{
    for (const QuantityInfo& q : quantities) {
        if (name == q.name) return &q;
    }
    return nullptr;
}

bool parse_quantity(std::string_view name, std::string_view value, QuantitySetting& out, std::string& error)
{
    const QuantityInfo* q = find_quantity(name);
    if (q == nullptr) {
        error = "unknown quantity '" + std::string(name) + "' (--help lists them)";
        return false;
    }
    // Parsed into a local first, so the caller's `out` keeps its old value when the check fails.
    QuantitySetting s;
    s.id = q->id;
    if (!parse_value(*q, value, s)) {
        error = std::string(q->name) + " takes " + accepted(*q) + ", not '" + std::string(value) + "'";
        return false;
    }
    out = s;
    return true;
}

bool parse_assignment(std::string_view text, QuantitySetting& out, std::string& error)
{
    // Splits at the first '='; a later one belongs to the value. An empty name is left for
    // parse_quantity to report as unknown.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = "NAME=VALUE expected, not '" + std::string(text) + "'";
        return false;
    }
    return parse_quantity(text.substr(0, equals), text.substr(equals + 1), out, error);
}

void apply_quantity(const QuantitySetting& s)
{
    SimulatedEnvironment& env = simulated_environment;
    // The cast loses nothing for a parsed setting: ranges, dates and clock times all fit 32 bits,
    // and relative days are at most 3650 either way.
    const int32_t v = static_cast<int32_t>(s.number);
    switch (s.id) {
    case QuantityId::fluid:
        if (s.choice >= 0) {
            env.fluid = static_cast<FluidSource>(s.choice);
        } else {
            // A number switches the source to code_level as well; read_quantity returns fluid_code
            // only for that source.
            env.fluid = FluidSource::code_level;
            env.fluid_code = v;
        }
        break;
    case QuantityId::water:
        // The same value goes to the environment, the live reading, the current result and the
        // sensor record, so that these agree at once.
        env.water_x100 = v;
        state.rh_x100 = v;
        state.current_result.rh_x100 = v;
        state.rh_sensor.rh_x100 = v;
        break;
    case QuantityId::temperature:
        env.temperature_x100 = v;
        state.temperature_x100 = v;
        state.current_result.temperature_x100 = v;
        state.rh_sensor.temperature_x100 = v;
        break;
    case QuantityId::pressure:
        env.pressure_set = true;
        // Pressure is held as a float in bar, so 1250 hundredths become 12.5; read_quantity rounds
        // it back to hundredths.
        env.pressure_bar = static_cast<float>(v) / 100.0f;
        state.pressure_bar = env.pressure_bar;
        break;
    case QuantityId::pressure_switch: state.pressure_switch = switched_on(s) ? 1 : 0; break;
    case QuantityId::battery: set_simulated_battery_percent(v); break;
    case QuantityId::charging: set_simulated_charging(switched_on(s)); break;
    case QuantityId::usb: state.usb_state = v; break;
    case QuantityId::wifi: set_flag(settings.hw_options, hw_wifi, switched_on(s)); break;
    case QuantityId::wifi_link: {
        // The link is set before the reply is fetched, so that the reply can carry the new state
        // into wifi_module_status.
        set_simulated_link(s.choice, nullptr);
        // The module tells its new state at once, as it would in a status message.
        const char* reply = simulated_status_reply();
        read_getinfo_reply(reply, static_cast<int32_t>(std::strlen(reply)), wifi_module_status);
        break;
    }
    case QuantityId::printer: set_flag(settings.hw_options, hw_printer, switched_on(s)); break;
    case QuantityId::calibration_due:
        if (s.choice == 0) {
            settings.calibration_due = no_date;
        } else if (s.relative) {
            // Summed in 64 bits, since clock plus days can leave the 32-bit range; the clamp then
            // holds the date within 0..INT32_MAX. Going 3650 days back from a clock of 100000
            // gives 0.
            const int64_t due = int64_t{state.clock} + s.number * seconds_per_day;
            settings.calibration_due = static_cast<int32_t>(std::clamp<int64_t>(due, 0, INT32_MAX));
        } else {
            settings.calibration_due = v;
        }
        break;
    case QuantityId::clock: state.clock = v; break;
    // A hundredth of an hour is 36 seconds: 5.5 h is held as 550 and stored as 19800 s.
    case QuantityId::timezone: settings.utc_offset = static_cast<int32_t>(std::lround(v * 36.0)); break;
    case QuantityId::time_factor: env.time_factor = v; break;
    // This quantity takes no numbers, so a parsed setting holds a valid index here.
    case QuantityId::pace: env.pace = static_cast<TestPace>(s.choice); break;
    }
}

namespace {

int64_t clamped(int64_t v, int64_t lo, int64_t hi) { return std::clamp(v, lo, hi); }

QuantitySetting choice_of(QuantityId id, int32_t choice)
{
    QuantitySetting s;
    s.id = id;
    s.choice = choice;
    return s;
}

// A live value may lie outside what the parser accepts; clamping to the row's range keeps its text
// readable again. Rows without a number range pass through, so callers clamp clock and date
// themselves.
QuantitySetting number_of(QuantityId id, int64_t number)
{
    const QuantityInfo& q = quantities[static_cast<int>(id)];
    QuantitySetting s;
    s.id = id;
    s.number = q.has_number ? clamped(number, q.min, q.max) : number;
    return s;
}

// A reading in hundredths, rounded; NaN reads as zero.
int64_t hundredths(float value) { return std::isfinite(value) ? std::llround(double{value} * 100.0) : 0; }

}  // namespace

// Switches come back as choices, so they read "on" even if they were set as 1.
QuantitySetting read_quantity(QuantityId id)
{
    const SimulatedEnvironment& env = simulated_environment;
    switch (id) {
    case QuantityId::fluid:
        if (env.fluid == FluidSource::code_level) return number_of(id, env.fluid_code);
        // The clamp keeps the index inside fluid_choices whatever the enum holds.
        return choice_of(id, static_cast<int32_t>(clamped(static_cast<int32_t>(env.fluid), 0, 3)));
    case QuantityId::water: return number_of(id, state.rh_x100);
    case QuantityId::temperature: return number_of(id, state.temperature_x100);
    case QuantityId::pressure: return number_of(id, hundredths(state.pressure_bar));
    case QuantityId::pressure_switch: return choice_of(id, state.pressure_switch != 0 ? 1 : 0);
    case QuantityId::battery: return number_of(id, state.battery_percent);
    case QuantityId::charging: return choice_of(id, state.battery_charging != 0 ? 1 : 0);
    case QuantityId::usb: return number_of(id, state.usb_state);
    case QuantityId::wifi: return choice_of(id, (settings.hw_options & hw_wifi) != 0 ? 1 : 0);
    case QuantityId::wifi_link:
        return choice_of(id, static_cast<int32_t>(clamped(link_state_of(simulated_link().status), 0, 3)));
    case QuantityId::printer: return choice_of(id, (settings.hw_options & hw_printer) != 0 ? 1 : 0);
    case QuantityId::calibration_due:
        // Tested before the clamp, which would otherwise turn the "no date" marker into a real
        // date.
        if (settings.calibration_due == no_date) return choice_of(id, 0);
        return number_of(id, clamped(settings.calibration_due, 0, INT32_MAX));
    case QuantityId::clock: return number_of(id, clamped(state.clock, 0, INT32_MAX));
    // The inverse of the factor used when applying, rounded to the nearest hundredth of an hour:
    // 19800 s gives 550.
    case QuantityId::timezone: return number_of(id, std::lround(settings.utc_offset / 36.0));
    case QuantityId::time_factor: return number_of(id, env.time_factor);
    case QuantityId::pace: return choice_of(id, env.pace == TestPace::real ? 1 : 0);
    }
    // Reached only for an id that is none of the enumerators.
    return choice_of(id, 0);
}

QuantityText quantity_text(const QuantitySetting& s)
{
    QuantityText out;
    const QuantityInfo& q = quantities[static_cast<int>(s.id)];
    // An index beyond the row's choices is ignored and the number is written instead.
    if (s.choice >= 0 && static_cast<std::size_t>(s.choice) < q.choices.size()) {
        std::snprintf(out.text, sizeof out.text, "%s", q.choices[s.choice]);
        return out;
    }
    const long long n = s.number;
    if (q.form != QuantityForm::number) {
        if (s.relative) {
            // The sign is always printed, because parse_value tells relative days from a date by
            // it: 30 becomes "+30".
            std::snprintf(out.text, sizeof out.text, "%+lld", n);
            return out;
        }
        // The clamp keeps the year within 1970..2038, so it has four digits as the parser demands.
        const int64_t seconds = clamped(n, 0, INT32_MAX);
        int64_t y = 0, m = 0, d = 0;
        civil_from_days(seconds / seconds_per_day, y, m, d);
        // The seconds within the day: 90061 is day 1 with 3661 left over, written
        // 1970-01-02T01:01:01.
        const int64_t t = seconds % seconds_per_day;
        if (q.form == QuantityForm::date) {
            std::snprintf(out.text, sizeof out.text, "%04lld-%02lld-%02lld", static_cast<long long>(y),
                          static_cast<long long>(m), static_cast<long long>(d));
        } else {
            std::snprintf(out.text, sizeof out.text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld",
                          static_cast<long long>(y), static_cast<long long>(m), static_cast<long long>(d),
                          static_cast<long long>(t / 3600), static_cast<long long>(t / 60 % 60),
                          static_cast<long long>(t % 60));
        }
        return out;
    }
    const long long whole = n / q.scale;
    long long rest = n % q.scale;
    if (rest == 0) {
        std::snprintf(out.text, sizeof out.text, "%lld", whole);
        return out;
    }
    rest = rest < 0 ? -rest : rest;
    const int decimals = decimals_of(q.scale);
    // Trailing zeros of the fraction go: 45.50 is written 45.5.
    int shown = decimals;
    // The rest is not zero here, so at least one digit remains to be shown. 4550 gives rest 50,
    // cut to 5 with one digit; 4505 keeps both digits.
    while (shown > 1 && rest % 10 == 0) {
        rest /= 10;
        --shown;
    }
    // Zero padding to `shown` digits keeps 45.05 from becoming 45.5, and the explicit minus serves
    // values between -1 and 0, whose whole part has lost its sign.
    std::snprintf(out.text, sizeof out.text, "%s%lld.%0*lld", n < 0 && whole == 0 ? "-" : "", whole, shown, rest);
    return out;
}

QuantityText quantity_value(QuantityId id) { return quantity_text(read_quantity(id)); }

std::string quantities_usage()
{
    std::string text = "Quantities of the simulated instrument (--set NAME=VALUE, script: set NAME VALUE):\n";
    for (const QuantityInfo& q : quantities) {
        std::string line = std::string("  ") + q.name;
        // Pads the name to a fixed column and would cut a longer one; with the indent there is
        // room for names of up to 18 characters.
        line.resize(20, ' ');
        text += line + accepted(q) + "\n" + std::string(20, ' ') + q.meaning + "\n";
    }
    return text;
}
