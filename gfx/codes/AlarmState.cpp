/*
 * Judges a code or a reading against its lower and upper user limits. A code's format first
 * selects a group of 16 limit bytes, and its position then selects the pair within it. Values
 * equal to a limit do not exceed it, and a missing limit is skipped.
 */
#include "codes/AlarmState.h"

#include "codes/ReportingFormat.h"

namespace {

constexpr int8_t no_limit8 = -128;
constexpr int16_t no_limit16 = -32768;

// The first byte of the limit group that judges `format`. Unlike the code
// computation, formats outside 0..9 are judged in the scale-number group.
int limit_group(int32_t format)
{
    switch (format) {
    case format_nas1638:
    case format_as4059e_table1:
    case format_iso11218:
    case format_as4059f_table1: return 16;
    case format_as4059e_table2:
    case format_as4059f_table2:
    case format_gjb420b: return 32;
    case format_gost17216: return 48;
    default: return 0;
    }
}

}  // namespace

code::alarmstate code_alarm_state(int32_t format, std::span<const uint8_t, 64> limits, const ContaminationCodes& codes,
                                  int position)
{
    if (position < 0 || position > 7) {
        return code::no_value;
    }
    const int32_t v = codes[position];
    if (v == no_code) {
        return code::no_value;
    }
    const int group = limit_group(format);
    // The bytes are read as signed, so 0x80 becomes -128. In the group at 32, position 3 has its
    // lower limit in byte 35 and its upper one in byte 43.
    const auto lower = [&](int p) { return static_cast<int8_t>(limits[group + p]); };
    const auto upper = [&](int p) { return static_cast<int8_t>(limits[group + 8 + p]); };
    const int8_t lo = lower(position);
    const int8_t up = upper(position);

    if (group == 0) {
        if (lo == no_limit8 && up == no_limit8) {
            return code::no_limit;
        }
        if (up != no_limit8 && v > up) {
            return code::alarm;
        }
        // With limits 5 and 8, a value of 5 is within, 6 to 8 is a warning and 9 an alarm.
        return (lo == no_limit8 || v <= lo) ? code::within : code::warning;
    }

    // The class groups also judge every position against the overall limits.
    const int8_t lo0 = lower(0);
    const int8_t up0 = upper(0);
    if (lo == no_limit8 && up == no_limit8 && lo0 == no_limit8 && up0 == no_limit8) {
        return code::no_limit;
    }
    // Either upper limit is enough for an alarm: with no limit of its own and an overall upper
    // limit of 9, a class of 10 alarms. At position 0 both pairs are the same.
    if ((up != no_limit8 && v > up) || (up0 != no_limit8 && v > up0)) {
        return code::alarm;
    }
    if (lo != no_limit8 && v > lo) {
        return code::warning;
    }
    return (lo0 == no_limit8 || v <= lo0) ? code::within : code::warning;
}

code::alarmstate alarm_state_of(std::span<const int16_t, 4> limits, int index, int16_t value)
{
    if (value == no_limit16 || index < 0 || index > 1) {
        return code::no_value;
    }
    const int16_t lo = limits[index];
    // Lower limits come first, so temperature (index 1) uses limits[1] and limits[3].
    const int16_t up = limits[index + 2];
    if (lo == no_limit16 && up == no_limit16) {
        return code::no_limit;
    }
    if (up != no_limit16 && value > up) {
        return code::alarm;
    }
    return (lo != no_limit16 && value > lo) ? code::warning : code::within;
}
