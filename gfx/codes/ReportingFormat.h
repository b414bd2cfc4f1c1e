#pragma once
// The reporting standards in which results are given, and the four ways of
// computing their codes.
#include <cstdint>

enum ReportingFormat : int32_t {
    format_iso4406 = 0,
    format_nas1638 = 1,
    format_as4059e_table2 = 2,
    format_as4059e_table1 = 3,
    format_iso11218 = 4,
    format_as4059f_table2 = 5,
    format_as4059f_table1 = 6,
    format_gbt14039 = 7,
    format_gjb420b = 8,
    format_gost17216 = 9,
};

inline constexpr int reporting_format_count = 10;

enum class CodeFamily {
    scale_numbers,            // one scale number per size channel
    differential_classes,     // overall class and five differential ranges
    cumulative_size_classes,  // overall class and sizes A..F
    purity_classes,           // overall class and seven interpolated ranges
};

// The computation family of a format; values outside 0..9 (negative ones read
// as large unsigned values) are computed as purity classes.
CodeFamily code_family(uint32_t format);

// "ISO 4406", "NAS 1638", ...; an empty text for values outside 0..9.
const char* reporting_format_name(int32_t format);
