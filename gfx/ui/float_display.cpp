/*
 * Rounds or truncates in double first, then narrows through the shared saturate.
 * format_whole_number tests for NaN itself, because saturate would turn it into a printable 0.
 */
#include "ui/float_display.h"

#include <cmath>
#include <limits>

#include "codes/Utf16Writer.h"

namespace {

int32_t saturate(double whole)
{
    if (std::isnan(whole)) {
        return 0;
    }
    // Both range checks must come before the cast, which is undefined for doubles outside int32_t.
    if (whole >= double(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (whole <= double(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return int32_t(whole);
}

}  // namespace

int32_t saturating_trunc(double value) { return saturate(std::trunc(value)); }

int32_t saturating_round(double value) { return saturate(std::round(value)); }

bool format_whole_number(char16_t* text, std::size_t size, double value)
{
    Utf16Writer out(text, size);
    if (std::isnan(value)) {
        return false;
    }
    out.number(saturating_round(value));
    return true;
}
