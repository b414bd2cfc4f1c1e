// The calibration status rule: whole days from the device clock to the due
// date, and the colours, blinking and notices the splash screen gives them.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ui/calibration_days.h"

namespace {

constexpr int32_t day = 86400;
constexpr int32_t now = 1797413400;  // an even second: blinking texts are off

}  // namespace

TEST(CalibrationDays, WholeDaysTruncatedTowardZero)
{
    struct Case {
        int64_t ahead;  // due - now, seconds
        int32_t days;
    } const cases[] = {
        {90LL * day, 90}, {day, 1}, {day - 1, 0}, {0, 0}, {-(day - 1), 0}, {-day, -1}, {-3LL * day - 5, -3},
    };
    for (const Case& c : cases) EXPECT_EQ(calibration_days(int32_t(now + c.ahead), now), c.days) << c.ahead;
    // A due date and a clock at the ends of the 32-bit range do not overflow.
    EXPECT_EQ(calibration_days(INT32_MAX, INT32_MIN + 1), int32_t((int64_t(INT32_MAX) - (INT32_MIN + 1)) / day));
    EXPECT_EQ(calibration_days(INT32_MIN + 1, INT32_MAX), -int32_t((int64_t(INT32_MAX) - (INT32_MIN + 1)) / day));
}

TEST(CalibrationDays, SplashThresholdsOnTheDays)
{
    using C = CalibrationColour;
    struct Case {
        int64_t ahead;  // due - now, seconds
        int32_t days;
        C colour;
        bool due_soon;  // blinking
        bool notice;
        bool expired;
    } const cases[] = {
        {90LL * day, 90, C::green, false, false, false},
        {51LL * day, 51, C::green, false, false, false},
        {51LL * day - 1, 50, C::orange, false, false, false},
        {41LL * day, 41, C::orange, false, false, false},
        {41LL * day - 1, 40, C::red, false, true, false},
        {25LL * day, 25, C::red, false, true, false},
        {25LL * day - 1, 24, C::red, true, true, false},
        {1, 0, C::red, true, true, false},
        {0, 0, C::red, true, true, false},  // due this very second: not yet past
        {-1, 0, C::red, false, false, true},
        {-400LL * day, 0, C::red, false, false, true},
    };
    for (const Case& c : cases) {
        for (int32_t at : {now, now + 1}) {
            const bool odd = (at & 1) != 0;
            const SplashCalibration s = splash_calibration(int32_t(at + c.ahead), at);
            const std::string where = std::to_string(c.ahead) + (odd ? " odd" : " even");
            EXPECT_FALSE(s.uncalibrated) << where;
            EXPECT_EQ(s.days, c.days) << where;
            EXPECT_EQ(s.colour, c.colour) << where;
            EXPECT_EQ(s.expired, c.expired) << where;
            EXPECT_EQ(s.due_soon, c.due_soon) << where;
            EXPECT_EQ(s.due_soon_notice, c.notice) << where;
            EXPECT_EQ(s.expired_notice, c.expired) << where;
            EXPECT_EQ(s.due_text_visible, !c.expired && (!c.due_soon || odd)) << where;
            EXPECT_EQ(s.out_of_calibration_visible, c.expired && odd) << where;
        }
    }
}

TEST(CalibrationDays, NoDateShowsOnlyUncalibrated)
{
    for (int32_t at : {now, now + 1}) {
        const SplashCalibration s = splash_calibration(INT32_MIN, at);
        EXPECT_TRUE(s.uncalibrated);
        EXPECT_FALSE(s.due_text_visible || s.out_of_calibration_visible || s.due_soon_notice || s.expired_notice);
    }
}
