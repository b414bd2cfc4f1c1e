/*
 * Maps class numbers to constant texts and picks the axis label for a format's position. The three
 * naming functions handle negative values before indexing the shared number table, and return "*"
 * above their highest class. The returned strings are constants that callers need not free.
 */
#include "codes/ClassNames.h"

#include "codes/ReportingFormat.h"

namespace {

constexpr const char* numbers[18] = {"0", "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                     "9", "10", "11", "12", "13", "14", "15", "16", "17"};

}  // namespace

const char* cumulative_class_name(int32_t value)
{
    if (value <= -2) {
        return "000";
    }
    if (value == -1) {
        return "00";
    }
    // Negative values have returned by now, so the value is a valid index; computed classes above
    // 12 arrive as 15 and give "*".
    if (value <= 12) {
        return numbers[value];
    }
    return "*";
}

const char* class_name(int32_t value)
{
    if (value < -2) {
        return "_";
    }
    if (value < 0) {
        return "00";
    }
    if (value <= 12) {
        return numbers[value];
    }
    return "*";
}

const char* purity_class_name(int32_t value)
{
    if (value < 0) {
        return "_";
    }
    if (value <= 17) {
        return numbers[value];
    }
    return "*";
}

// Formats without a case use the eight size labels. The count follows the chosen row and guards
// the index: for format_gost17216 position 6 gives "100-200" and position 7 an empty text.
const char* range_label(int32_t format, int position)
{
    const char* const* labels = size_labels;
    int count = 8;
    switch (format) {
    case format_as4059e_table1:
    case format_iso11218:
    case format_as4059f_table1:
        labels = differential_range_labels_umc;
        count = 5;
        break;
    case format_nas1638:
        labels = differential_range_labels_um;
        count = 5;
        break;
    case format_gost17216:
        labels = purity_range_labels;
        count = 7;
        break;
    default: break;
    }
    if (position < 0 || position >= count) {
        return "";
    }
    return labels[position];
}
