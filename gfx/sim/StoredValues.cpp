/*
 * Checks loaded settings and results against fixed ranges and stops at the first value that fails.
 * Integer fields are laid out as tables of name, value, bounds and optional no-value marker, which
 * one shared routine walks; the device name, the counts and the pressure have their own tests. The
 * settings are checked first, then the results in stored order, and the environment limits of both
 * go through the same helper. A failure writes one line to the caller's error string and returns
 * false up the whole chain; on success that string is left as it was.
 */
#include "sim/StoredValues.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int32_t no_limit = -32768;  // an environment limit without a value
// Positive 32768, unlike no_limit: the environment limits are int16_t and can hold only -32768,
// while the readings of a result carry this value. Swapping the two would refuse results without a
// reading.
constexpr int32_t no_reading = 0x8000;
constexpr int32_t no_date = INT32_MIN;

struct Range {
    const char* name;
    int64_t value;
    int64_t min, max;
    int64_t none;  // a no-value marker taken besides the range, or `unmarked`
};
// Lies below every 32-bit value, so a field of that width can never match it by accident and pass
// as "none".
constexpr int64_t unmarked = INT64_MIN;

bool in_range(const Range& r) { return (r.value >= r.min && r.value <= r.max) || r.value == r.none; }

// Puts `where` straight before the field name, so a prefix must bring its own separator. A
// calibration_due of -5 gives "calibration_due -5 is out of range (0..2147483647, or none)".
std::string out_of_range(const std::string& where, const Range& r)
{
    char line[160];
    std::snprintf(line, sizeof line, "%s%s %lld is out of range (%lld..%lld%s)", where.c_str(), r.name,
                  static_cast<long long>(r.value), static_cast<long long>(r.min), static_cast<long long>(r.max),
                  r.none == unmarked ? "" : ", or none");
    return line;
}

// N is deduced from the array, so a row added to a table is checked without a count to update.
// Table order decides which of several bad fields is named.
template <std::size_t N>
bool check_all(const Range (&ranges)[N], const std::string& where, std::string& error)
{
    for (const Range& r : ranges) {
        if (!in_range(r)) {
            error = out_of_range(where, r);
            return false;
        }
    }
    return true;
}

// Humidity lower, temperature lower, humidity upper, temperature upper, as the
// limits screen sets them.
bool check_env_limits(const std::array<int16_t, 4>& limits, const std::string& where, std::string& error)
{
    const Range ranges[] = {
        {"env_limits humidity lower", limits[0], 0, 10000, no_limit},
        {"env_limits temperature lower", limits[1], -2500, 10000, no_limit},
        {"env_limits humidity upper", limits[2], 0, 10000, no_limit},
        {"env_limits temperature upper", limits[3], -2500, 10000, no_limit},
    };
    return check_all(ranges, where, error);
}

bool check_settings(const DeviceSettings& s, std::string& error)
{
    const Range ranges[] = {
        {"serial_number", s.serial_number, 0, 999999999, unmarked},
        {"calibration_due", s.calibration_due, 0, INT32_MAX, no_date},
        {"confirmations", s.confirmations, 0, 10, unmarked},
        {"reporting_format", s.reporting_format, 0, 9, unmarked},
        {"test_type", s.test_type, 0, 2, unmarked},
        {"wait_time_s", s.wait_time_s, 0, 3600, unmarked},
        {"language", s.language, 0, 7, unmarked},
        {"brightness_percent", s.brightness_percent, 30, 100, unmarked},
        {"sample_volume_ml", s.sample_volume_ml, 0, 10000, unmarked},
        {"flush_time_s", s.flush_time_s, 0, 3600, unmarked},
        {"detail_mode", s.detail_mode, 0, 2, unmarked},
        {"repeat_count", s.repeat_count, 0, 1000, unmarked},
        {"utc_offset", s.utc_offset, -12 * 3600, 14 * 3600, unmarked},
        {"bottle_size_ml", s.bottle_size_ml, 0, 10000, unmarked},
        {"custom_fluid_ml", s.custom_fluid_ml, 0, 10000, unmarked},
        {"custom_fluid_set", s.custom_fluid_set, 0, 1, unmarked},
        {"flush_volume_ml", s.flush_volume_ml, 0, 10000, unmarked},
        // Entries 1 and 3 of the WRD6 volumes are not used.
        {"wrd6_online_params flush volume", s.wrd6_online_params[0], 0, 10000, unmarked},
        {"wrd6_online_params sample volume", s.wrd6_online_params[2], 0, 10000, unmarked},
        {"wrd6_bottle_params flush volume", s.wrd6_bottle_params[0], 0, 10000, unmarked},
        {"wrd6_bottle_params sample volume", s.wrd6_bottle_params[2], 0, 10000, unmarked},
    };
    if (!check_all(ranges, "", error)) return false;
    // The last unit must be zero, so that reading the name as a string ends inside its array.
    if (s.device_name.back() != u'\0') {
        error = "device_name is not terminated";
        return false;
    }
    return check_env_limits(s.env_limits, "", error);
}

bool check_result(const MeasurementResult& r, std::size_t index, std::string& error)
{
    // The index counts from 0 but the message from 1: index 2 is reported as "result 3: ".
    const std::string where = "result " + std::to_string(index + 1) + ": ";
    // Counts have no upper limit here; only a negative one is refused.
    for (int32_t count : r.counts) {
        if (count < 0) {
            error = where + "counts " + std::to_string(count) + " is negative";
            return false;
        }
    }
    const Range ranges[] = {
        {"test_number", r.test_number, 0, INT32_MAX, unmarked},
        {"reporting_format", r.reporting_format, 0, 9, unmarked},
        {"rh_x100", r.rh_x100, 0, 10000, no_reading},
        {"temperature_x100", r.temperature_x100, -4000, 15000, no_reading},
        {"sample_volume_ml", r.sample_volume_ml, 0, 10000, unmarked},
        {"test_type", r.test_type, 0, 2, unmarked},
    };
    if (!check_all(ranges, where, error)) return false;
    // Pressure is a float, so it stays out of the integer table, where a cast would turn -0.5 into
    // an acceptable 0. The isfinite test is needed because NaN compares false with both bounds and
    // would otherwise pass.
    if (!std::isfinite(r.pressure_bar) || r.pressure_bar < 0.0f || r.pressure_bar > 400.0f) {
        char line[120];
        std::snprintf(line, sizeof line, "%spressure_bar %g is %s", where.c_str(), double(r.pressure_bar),
                      std::isfinite(r.pressure_bar) ? "out of range (0..400)" : "not a number");
        error = line;
        return false;
    }
    return check_env_limits(r.env_limits, where, error);
}

}  // namespace

// An empty history is valid: the loop then does nothing and the settings alone decide.
bool check_stored_values(const DeviceSettings& settings, const std::vector<MeasurementResult>& history,
                         std::string& error)
{
    if (!check_settings(settings, error)) return false;
    for (std::size_t i = 0; i < history.size(); ++i) {
        if (!check_result(history[i], i, error)) return false;
    }
    return true;
}
