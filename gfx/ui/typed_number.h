#pragma once
// Numbers typed on the on-screen keyboard. Only the leading decimal digits
// count: reading stops at the first other character, and a text without
// leading digits (empty, a sign, a letter) reads as 0. Long digit strings
// saturate instead of wrapping ("4294967306" reads as the largest value, never
// as 10), and the caller's range is applied before any narrowing.
#include <cstdint>

// The leading digits of `text` (null reads as empty), saturating at 4294967295.
uint32_t typed_unsigned(const char16_t* text);

// The leading digits of `text` clamped to min..max (min <= max).
int32_t typed_number(const char16_t* text, int32_t min, int32_t max);
