#pragma once
// The alarm limits as the limits screen reads and writes them: the entries
// typed on the keyboard turned into stored limits, and stored limits turned
// into the texts of the cells.
//
// An entry is an optional "-" followed by decimal digits; reading stops at
// the first other character. An entry without digits means "no limit".
// Entries are clamped to what the stored field can hold before they are
// scaled or narrowed, so no entry wraps round.
#include <cstddef>
#include <cstdint>

#include "model/DeviceSettings.h"

namespace limits {

inline constexpr int32_t max_humidity_x100 = 10000;  // 100 %RH
inline constexpr int32_t min_temperature_x100 = -2500;
inline constexpr int32_t max_temperature_x100 = 10000;

// The first of the 16 limit bytes of the group that judges `format`:
// 0 scale numbers (0, 7 and any value outside 0..9), 16 differential classes
// (1, 3, 4, 6), 32 cumulative size classes (2, 5, 8), 48 purity classes (9).
int limit_group_start(int32_t format);

// The index into code_limits of `position` (0..7) in `row` (0 lower, 1 upper).
int code_limit_index(int32_t format, int row, int position);

// A code or class limit: -127..127, or no_code_limit.
uint8_t code_limit_from_entry(const char16_t* entry);
// Humidity in hundredths: 0..10000, or no_env_limit.
int16_t humidity_limit_from_entry(const char16_t* entry);
// Temperature in hundredths of a degree Celsius, from an entry in degrees
// Fahrenheit or Celsius, rounded half away from zero: -2500..10000, or no_env_limit.
int16_t temperature_limit_from_entry(const char16_t* entry, bool fahrenheit);

// The texts of the cells: empty for "no limit", else the whole number
// ("%d"), zero-terminated within `size` characters.
void code_limit_text(char16_t* text, std::size_t size, uint8_t limit);
// Whole percent (the hundredths cut off).
void humidity_limit_text(char16_t* text, std::size_t size, int16_t limit);
// Whole degrees in the chosen unit, rounded half away from zero, so that an
// entry shows again as it was typed.
void temperature_limit_text(char16_t* text, std::size_t size, int16_t limit, bool fahrenheit);

}  // namespace limits
