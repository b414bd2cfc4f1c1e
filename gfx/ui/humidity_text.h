#pragma once
// The water content of a result as a whole number of %RH.
#include <cstddef>
#include <cstdint>

// The value of a humidity field that holds no reading.
inline constexpr int32_t no_humidity = 0x8000;

// Writes "%d" of rh_x100 / 100 (toward zero) into `text` (cut to `size`
// characters including the terminator); no reading gives an empty text.
// Returns true when a number was written.
bool format_humidity(char16_t* text, std::size_t size, int32_t rh_x100);
