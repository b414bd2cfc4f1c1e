/*
 * Maps a format number to its computation family and to its display name. Both functions accept
 * any number and have a fallback for unknown ones.
 */
#include "codes/ReportingFormat.h"

CodeFamily code_family(uint32_t format)
{
    switch (format) {
    case format_iso4406:
    case format_gbt14039: return CodeFamily::scale_numbers;
    case format_nas1638:
    case format_as4059e_table1:
    case format_iso11218:
    case format_as4059f_table1: return CodeFamily::differential_classes;
    case format_as4059e_table2:
    case format_as4059f_table2:
    case format_gjb420b: return CodeFamily::cumulative_size_classes;
    // Takes format_gost17216 as well as every number outside the enumeration.
    default: return CodeFamily::purity_classes;
    }
}

const char* reporting_format_name(int32_t format)
{
    // Indexed by the ReportingFormat value, so the order must follow the enumerators.
    static constexpr const char* names[reporting_format_count] = {
        "ISO 4406",         "NAS 1638",         "AS 4059E Table 2", "AS 4059E Table 1", "ISO 11218",
        "AS 4059F Table 2", "AS 4059F Table 1", "GBT 14039",        "GJB 420 B",        "GOST 17216"};
    if (format < 0 || format >= reporting_format_count) {
        return "";
    }
    return names[format];
}
