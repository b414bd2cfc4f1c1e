// The run-time estimate and the gauge text: the time left from the charge
// and the load current (no estimate and no fault without a current), the
// rounding of the text, and the fill colour of a charge level.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ui/battery_estimate.h"

namespace {

std::u16string gauge_text(int32_t percent, bool charging, int32_t seconds)
{
    char16_t text[20];
    format_battery_text(text, 20, percent, charging, seconds);
    return text;
}

TEST(BatteryEstimate, SecondsLeftFromChargeAndCurrent)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float charge_mah;
        float current_a;
        int32_t seconds;
    } const cases[] = {
        {3200.0f, 1.0f, 11520},  // 3 h 12 min
        {3200.0f, 0.5f, 23040},
        {1.0f, 3.0f, 1},  // 1.2 s, truncated
        {0.0f, 1.0f, 0},
        {3200.0f, 0.0f, no_battery_estimate},  // no load current
        {3200.0f, -0.0f, no_battery_estimate},
        {3200.0f, -1.0f, no_battery_estimate},
        {3200.0f, nan, no_battery_estimate},
        {nan, 1.0f, no_battery_estimate},
        {-5.0f, 1.0f, no_battery_estimate},
        {inf, 1.0f, no_battery_estimate},
        {1.0e9f, 0.001f, std::numeric_limits<int32_t>::max()},  // beyond 32 bits: saturates
    };
    for (const Case& c : cases) {
        EXPECT_EQ(battery_seconds_left(c.charge_mah, c.current_a), c.seconds)
            << c.charge_mah << " mAh, " << c.current_a << " A";
    }
}

TEST(BatteryEstimate, GaugeTextRoundsTheTimeLeft)
{
    struct Case {
        int32_t percent;
        bool charging;
        int32_t seconds;
        const char16_t* text;
    } const cases[] = {
        {30, false, 11520, u"3h10"},
        {30, false, 19 * 60 + 59, u"19m"},
        {30, false, 23 * 60, u"20m"},
        {30, false, 59 * 60 + 59, u"55m"},
        {30, false, 59, u"0m"},
        {30, false, 3600, u"1h00"},  // the minutes always with two digits
        {30, false, 2 * 3600 + 9 * 60, u"2h00"},
        {30, false, 4 * 3600 + 59 * 60, u"4h50"},
        {30, false, 5 * 3600, u"5h"},
        {30, false, 100 * 3600 + 3599, u"100h"},
        {30, false, no_battery_estimate, u""},  // no estimate: no text
        {30, false, -12345, u""},
        {75, true, 11520, u"~75%"},  // charging: the charge, whatever the time
        {130, true, 0, u"~130%"},    // the text shows the value given
        {0, true, no_battery_estimate, u"~0%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gauge_text(c.percent, c.charging, c.seconds), c.text)
            << c.percent << "% charging " << c.charging << " " << c.seconds << " s";
    }
}

TEST(BatteryEstimate, GaugeTextKeepsToItsBuffer)
{
    char16_t text[4] = {u'x', u'x', u'x', u'x'};
    format_battery_text(text, 4, -2147483647 - 1, true, 0);
    EXPECT_EQ(std::u16string(text), u"~-2");
}

TEST(BatteryEstimate, LevelColourGoesFromRedThroughYellowToGreen)
{
    struct Case {
        float fraction;
        kit::Color color;
    } const cases[] = {
        {0.0f, kit::Color::rgb(200, 0, 0)},   {0.25f, kit::Color::rgb(200, 100, 0)},
        {0.5f, kit::Color::rgb(200, 200, 0)}, {0.75f, kit::Color::rgb(100, 200, 0)},
        {1.0f, kit::Color::rgb(0, 200, 0)},   {1.3f, kit::Color::rgb(0, 200, 0)},
        {-0.5f, kit::Color::rgb(200, 0, 0)},  {std::nanf(""), kit::Color::rgb(200, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(battery_level_color(c.fraction), c.color) << c.fraction;
    }
}

}  // namespace
