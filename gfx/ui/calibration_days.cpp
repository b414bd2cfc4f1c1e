/*
 * Derives the splash screen's calibration fields from the whole days left. A missing due date
 * returns first, then an expired one, so the due-soon fields are set only while the date still
 * lies ahead or is just reached.
 */
#include "ui/calibration_days.h"

namespace {
constexpr int32_t no_due_date = INT32_MIN;
constexpr int64_t seconds_per_day = 86400;
}  // namespace

int32_t calibration_days(int32_t due, int32_t now)
{
    // In 64 bits: a due date and a clock far apart do not overflow.
    return static_cast<int32_t>((int64_t(due) - int64_t(now)) / seconds_per_day);
}

SplashCalibration splash_calibration(int32_t due, int32_t now)
{
    SplashCalibration c;
    if (due == no_due_date) {
        c.uncalibrated = true;
        return c;
    }
    const int32_t days = calibration_days(due, now);
    c.days = days < 0 ? 0 : days;
    c.colour = c.days <= 40   ? CalibrationColour::red
               : c.days <= 50 ? CalibrationColour::orange
                              : CalibrationColour::green;
    const bool odd_second = (now & 1) != 0;
    // Compares the moments, not the days: an hour past due has 0 days but is already expired.
    c.expired = now > due;
    if (c.expired) {
        c.out_of_calibration_visible = odd_second;
        c.expired_notice = true;
        return c;
    }
    c.due_soon = c.days < 25;
    c.due_text_visible = c.due_soon ? odd_second : true;
    c.due_soon_notice = c.days <= 40;
    return c;
}
