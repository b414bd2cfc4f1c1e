#pragma once
// Floats from the device records shown as whole numbers. Values beyond the
// 32-bit range saturate at its ends; NaN is no value: it shows as nothing,
// or as 0 where a number must stand.
#include <cstddef>
#include <cstdint>

// Toward zero; NaN gives 0.
int32_t saturating_trunc(double value);
// To the nearest whole number, halves away from zero (as "%.0f" shows most
// values); NaN gives 0.
int32_t saturating_round(double value);

// Writes "%d" of saturating_round(value) into `text` (cut to `size`
// characters including the terminator); NaN leaves it empty. Returns true
// when a number was written.
bool format_whole_number(char16_t* text, std::size_t size, double value);
