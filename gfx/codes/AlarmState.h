#pragma once
// How a code, class or reading compares with its user limits.
//
// code_limits: 64 signed bytes (0x80 = no limit) in four groups of 16, one
// per family of formats; in each group bytes 0..7 are the lower and 8..15 the
// upper limits, indexed by the position in ContaminationCodes:
//   0..15  scale numbers (formats 0, 7 and any value above 9)
//   16..31 differential classes (1, 3, 4, 6)
//   32..47 cumulative size classes (2, 5, 8)
//   48..63 purity classes (9)
// env_limits: humidity lower, temperature lower, humidity upper, temperature
// upper, in hundredths; -32768 = no limit.
#include <cstdint>
#include <span>

#include "codes/ContaminationCodes.h"

namespace code {

enum alarmstate : int {
    no_limit = 0,  // no limit is set for the value
    within = 1,    // at or below the lower limit, or no lower limit and not above the upper one
    warning = 2,   // above the lower limit, not above the upper limit
    alarm = 3,     // above the upper limit
    no_value = 4,  // nothing to judge
};

}  // namespace code

// The state of codes[position] (0..7) of a result in `format`; positions
// outside 0..7 have no value.
code::alarmstate code_alarm_state(int32_t format, std::span<const uint8_t, 64> limits, const ContaminationCodes& codes,
                                  int position);

// The state of a humidity (index 0) or temperature (index 1) reading in
// hundredths; -32768 is no reading. Other indices have no value.
code::alarmstate alarm_state_of(std::span<const int16_t, 4> limits, int index, int16_t value);
