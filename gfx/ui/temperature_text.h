#pragma once
// Whole-number temperatures, the same on every screen. Readings are held in
// hundredths of a degree Celsius; 0x8000 is no reading.
//   °C: the whole part toward zero (-3.00 and -3.50 show -3, 25.49 shows 25);
//   °F: rounded to the nearest degree, halves away from zero (-20 °C shows -4).
#include <cstddef>
#include <cstdint>

// The value of a temperature field that holds no reading.
inline constexpr int32_t no_temperature = 0x8000;

int32_t whole_celsius(int32_t temperature_x100);
int32_t whole_fahrenheit(int32_t temperature_x100);

// Writes "%d" of the whole temperature in the chosen unit into `text` (cut to
// `size` characters including the terminator). No reading gives an empty
// text. Returns true when a number was written.
bool format_temperature(char16_t* text, std::size_t size, int32_t temperature_x100, bool fahrenheit);
