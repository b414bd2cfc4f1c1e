#pragma once
// The battery's run-time estimate and the rules that the battery gauges and
// the standby bar share: the time left from the charge held and the load
// current, the gauge text, and the fill colour of a charge level.
#include <cstddef>
#include <cstdint>

#include "kit/Color.h"

// The time left when there is none to give: no load current, a charge or a
// result that is not a number.
inline constexpr int32_t no_battery_estimate = -1;

// Seconds of run time left: charge_mah / discharge_current_a / 1000 * 3600,
// truncated. A current of 0 or less, a negative charge or a result that is
// not finite gives no_battery_estimate; a result beyond the 32-bit range
// saturates. Never divides by zero.
int32_t battery_seconds_left(float charge_mah, float discharge_current_a);

// The gauge text of `percent`, `charging` and `seconds_left`, cut to `size`
// characters including the terminator:
//   charging:                  "~%d%s" with the percentage and "%" ("~75%")
//   not charging, 5 h or more: "%dh" with the hours ("5h")
//   1 h to 4 h 59:             "%dh%02d" with the hours and the minutes rounded
//                              down to tens ("4h50", "1h00")
//   under an hour:             "%dm" with the minutes, under 20 as they are,
//                              from 20 on rounded down to fives ("19m", "20m")
//   not charging without an estimate (seconds_left < 0): empty.
void format_battery_text(char16_t* text, std::size_t size, int32_t percent, bool charging, int32_t seconds_left);

// The fill colour of a charge level `fraction` (0 empty .. 1 full; clamped):
// red (200, 0, 0) at empty through yellow (200, 200, 0) at half to green
// (0, 200, 0) at full, each component truncated.
kit::Color battery_level_color(float fraction);

// `percent` limited to 0..100.
int32_t clamp_percent(int32_t percent);
