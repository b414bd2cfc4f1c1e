#pragma once
// Counts to codes and classes of the ten reporting formats.
//
// Layout of ContaminationCodes per family:
//   scale numbers         c[i] = scale number of channel i (0..24, 25 = above 24)
//   differential classes  c[0] overall, c[1] = no_code, c[2..6] the ranges
//                         >6-14, >14-21, >21-38, >38-70, >70; c[7] = no_code
//                         (-1 = class 00, 0..12, 15 = above 12)
//   cumulative size       c[0] overall, c[1] = no_code, c[2..7] sizes A..F
//                         (-2 = 000, -1 = 00, 0..12, 15 = above 12)
//   purity classes        c[0] overall, c[1..7] the seven ranges
//                         (0..17, 18 = above a full row, no_code = above a short row)
#include <cstdint>
#include <span>

#include "codes/ContaminationCodes.h"

// Fills the entries of `out` that the family of `format` defines; formats
// outside 0..9 are computed as purity classes. `exclude_size_a` leaves size A
// out of the overall class of the cumulative size family.
void compute_codes(ContaminationCodes& out, std::span<const int32_t, 8> counts, uint32_t format, bool exclude_size_a);

// The interpolated count of purity range 0..6 (4.2-4.6, 4.6-6.4, 6.4-9.8,
// 9.8-21, 21-38, 38-70, above 70 µm(c)); any other range gives 0x80000000.
int32_t gost_range_count(std::span<const int32_t, 8> counts, int range);

// The cumulative count at any size in µm(c), interpolated quadratically on
// log(size + 1) against log(count + 1).
double interpolate_cumulative(std::span<const int32_t, 8> counts, double size);
