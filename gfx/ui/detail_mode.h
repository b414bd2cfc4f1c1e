#pragma once
// The detail area of the main screen shows the count table (mode 0), the
// bars of the codes (1) or the curve of the codes (2); the curve exists only
// for ISO 4406 and GBT 14039.
#include <cstdint>

inline constexpr int32_t detail_counts = 0;
inline constexpr int32_t detail_bars = 1;
inline constexpr int32_t detail_curve = 2;

// The mode after one press: counts -> bars -> curve (ISO 4406 and GBT 14039)
// or counts (other formats) -> counts. An unknown mode goes to counts.
int32_t next_detail_mode(int32_t mode, int32_t format);

// True when `mode` draws the curve for `format`.
bool detail_shows_curve(int32_t mode, int32_t format);
