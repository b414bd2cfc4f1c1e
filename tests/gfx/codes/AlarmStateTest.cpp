/*
 * Checks how a contamination code or an environment reading, compared with a lower and an upper
 * limit, becomes an alarm state. Each test is a table of cases run through one loop. For codes,
 * limits_with builds the 64 limit bytes and judge places a single value among the codes before
 * asking code_alarm_state; environment readings go straight to alarm_state_of. Both follow the
 * same rule: up to and including the lower limit is within, above it up to and including the upper
 * limit is a warning, and beyond that is an alarm.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "codes/AlarmState.h"

namespace {

using Limits = std::array<uint8_t, 64>;

// Code limits with only the given bytes set.
Limits limits_with(std::initializer_list<std::pair<int, int>> bytes)
{
    Limits l;
    // 0x80 is -128 as a signed byte and marks a limit that is not set. Zero could not serve,
    // because 0 and negative classes are real limits.
    l.fill(0x80);
    for (auto [index, value] : bytes) {
        // Going through int8_t keeps negative classes: -1 is stored as 0xFF and reads back as -1.
        l[index] = static_cast<uint8_t>(static_cast<int8_t>(value));
    }
    return l;
}

// Judges one value with the other codes left at their defaults. The position must be 0 to 7, as it
// indexes the codes directly.
code::alarmstate judge(int32_t format, const Limits& limits, int position, int32_t value)
{
    ContaminationCodes codes{};
    codes[position] = value;
    return code_alarm_state(format, limits, codes, position);
}

TEST(CodeAlarmStateTest, Cases)
{
    struct Case {
        const char* what;
        int32_t format;
        Limits limits;
        int position;
        int32_t value;
        code::alarmstate expected;
    };
    // Scale limits are kept per position, the lower at byte p and the upper at p + 8. With 17 and
    // 20, value 17 is within, 18 and 20 warn, and 21 alarms.
    const Limits scale_17_20 = limits_with({{0, 17}, {8, 20}});
    const Limits scale_upper_20 = limits_with({{3, 0}, {11, 20}});
    // Without a lower limit there is no warning band: 3 is within and 25 is an alarm.
    const Limits scale_only_upper = limits_with({{8, 20}});
    // Bytes 16 and 24 hold one overall pair, which also judges the single ranges at positions 2,
    // 4, 5 and 6.
    const Limits differential_overall = limits_with({{16, 8}, {24, 10}});
    const Limits cumulative_overall_upper = limits_with({{40, 5}});
    // Own limits of position 3, so position 4 finds neither its own nor an overall limit.
    const Limits cumulative_own = limits_with({{32 + 3, -1}, {40 + 3, 2}});
    const Limits purity = limits_with({{48, 8}, {56, 10}});
    const Limits none = limits_with({});
    // Class 00 is held as -1 and class 000 as -2, so they sort below class 0 and compare as plain
    // numbers.
    const Case cases[] = {
        {"scale at lower", 0, scale_17_20, 0, 17, code::within},
        {"scale above lower", 0, scale_17_20, 0, 18, code::warning},
        {"scale at upper", 0, scale_17_20, 0, 20, code::warning},
        {"scale above upper", 0, scale_17_20, 0, 21, code::alarm},
        {"scale no value", 0, scale_17_20, 0, no_code, code::no_value},
        {"scale no limits", 0, none, 0, 21, code::no_limit},
        {"scale only upper, above", 7, scale_only_upper, 0, 25, code::alarm},
        {"scale only upper, below", 7, scale_only_upper, 0, 3, code::within},
        {"scale limits are per position", 0, scale_17_20, 1, 25, code::no_limit},
        {"scale lower 0", 0, scale_upper_20, 3, 1, code::warning},
        {"format above 9 judged as scale", 10, scale_17_20, 0, 18, code::warning},
        {"negative format judged as scale", -1, scale_17_20, 0, 21, code::alarm},
        {"differential overall, range class 9", 1, differential_overall, 4, 9, code::warning},
        {"differential overall, range class 11", 3, differential_overall, 5, 11, code::alarm},
        {"differential overall, range class 00", 4, differential_overall, 2, -1, code::within},
        {"differential overall, range at lower", 6, differential_overall, 6, 8, code::within},
        {"differential limits unused by scale", 0, differential_overall, 0, 30, code::no_limit},
        {"cumulative overall upper", 2, cumulative_overall_upper, 3, 6, code::alarm},
        {"cumulative overall upper, at it", 5, cumulative_overall_upper, 7, 5, code::within},
        {"cumulative own limits, above lower 00", 8, cumulative_own, 3, 0, code::warning},
        {"cumulative own limits, class 000", 8, cumulative_own, 3, -2, code::within},
        {"cumulative own limits, at lower 00", 8, cumulative_own, 3, -1, code::within},
        {"cumulative own upper", 2, cumulative_own, 3, 3, code::alarm},
        {"cumulative other size has no limit", 2, cumulative_own, 4, 3, code::no_limit},
        {"purity overall", 9, purity, 0, 9, code::warning},
        {"purity range above overall upper", 9, purity, 5, 11, code::alarm},
        {"purity no class", 9, purity, 1, no_code, code::no_value},
        {"position out of range", 0, scale_17_20, 8, 0, code::no_value},
    };
    for (const Case& c : cases) {
        if (c.position >= 0 && c.position < 8) {
            EXPECT_EQ(judge(c.format, c.limits, c.position, c.value), c.expected) << c.what;
        } else {
            // judge would write past the eight codes at position 8, so the function is called
            // directly with default codes.
            EXPECT_EQ(code_alarm_state(c.format, c.limits, ContaminationCodes{}, c.position), c.expected) << c.what;
        }
    }
}

TEST(EnvironmentAlarmStateTest, Cases)
{
    using E = std::array<int16_t, 4>;
    struct Case {
        const char* what;
        E limits;
        int index;
        int16_t value;
        code::alarmstate expected;
    };
    // Humidity uses entries 0 and 2, temperature 1 and 3, lower limit first. -32768 marks an unset
    // limit, and also a missing reading when it is the value.
    const E humidity = {4000, -32768, 6000, -32768};
    const E temperature_upper = {-32768, -32768, -32768, 5000};
    const E none = {-32768, -32768, -32768, -32768};
    const Case cases[] = {
        {"below lower", humidity, 0, 3999, code::within},
        {"at lower", humidity, 0, 4000, code::within},
        {"above lower", humidity, 0, 4001, code::warning},
        {"at upper", humidity, 0, 6000, code::warning},
        {"above upper", humidity, 0, 6001, code::alarm},
        {"no reading", humidity, 0, -32768, code::no_value},
        {"no limits", none, 0, 5000, code::no_limit},
        {"temperature has its own limits", humidity, 1, 9000, code::no_limit},
        {"temperature above upper", temperature_upper, 1, 5001, code::alarm},
        {"temperature only upper, below", temperature_upper, 1, -1000, code::within},
        {"index outside the two readings", humidity, 2, 5000, code::no_value},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(alarm_state_of(c.limits, c.index, c.value), c.expected) << c.what;
    }
}

}  // namespace
