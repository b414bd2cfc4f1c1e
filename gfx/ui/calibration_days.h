#pragma once
// The calibration status that the splash screen and the settings header
// show: the whole days from the device clock to the calibration due date,
// and what the splash screen makes of them.
#include <cstdint>

// Whole days from `now` to `due` (seconds since 1970 UTC), truncated toward
// zero: 0 from one day before the due moment until one day after it,
// negative beyond. The settings header shows max(days, 0).
int32_t calibration_days(int32_t due, int32_t now);

enum class CalibrationColour { green, orange, red };

struct SplashCalibration {
    bool uncalibrated = false;  // no due date: only "UNCALIBRATED" shows
    int32_t days = 0;           // the number after the due date, never below 0
    CalibrationColour colour = CalibrationColour::green;
    bool expired = false;   // the clock is past the due moment
    bool due_soon = false;  // the due text blinks
    bool due_text_visible = false;
    bool out_of_calibration_visible = false;
    bool due_soon_notice = false;
    bool expired_notice = false;
};

// The splash screen's calibration status for the due date `due` (no date:
// 0x80000000) at the device clock `now`: days above 50 green, 41..50
// orange, 40 and fewer red with the booking notice, fewer than 25 blinking
// with the odd seconds of `now`; past the due moment "OUT OF CALIBRATION"
// blinks instead, with the expired notice.
SplashCalibration splash_calibration(int32_t due, int32_t now);
