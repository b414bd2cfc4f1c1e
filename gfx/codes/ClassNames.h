#pragma once
// Names of classes and labels of size channels and ranges, as 8-bit texts.
#include <cstdint>

// Cumulative size classes: -2 "000", -1 "00", 0..12, 13 "*"; below -2 "000", above 13 "*".
const char* cumulative_class_name(int32_t value);

// Differential classes: -1 and -2 "00", below -2 "_", 0..12, above 12 "*".
const char* class_name(int32_t value);

// Purity classes: below 0 "_", 0..17, above 17 (and no_code) "*".
const char* purity_class_name(int32_t value);

// Size labels of the eight channels, µm(c).
inline constexpr const char* size_labels[8] = {">4", ">6", ">14", ">21", ">25", ">38", ">50", ">70"};
// The five differential ranges in µm, and the same ranges in µm(c).
inline constexpr const char* differential_range_labels_um[5] = {"5-15", "15-25", "25-50", "50-100", ">100"};
inline constexpr const char* differential_range_labels_umc[5] = {"6-14", "14-21", "21-38", "38-70", ">70"};
// The seven purity ranges, µm.
inline constexpr const char* purity_range_labels[7] = {"1-2", "2-5", "5-10", "10-25", "25-50", "50-100", "100-200"};

// The axis label of one position of a format's codes; an empty text for a
// position that the format does not have.
const char* range_label(int32_t format, int position);
