/*
 * Reads leading digits with saturation, then clamps them to the caller's range.
 */
#include "ui/typed_number.h"

#include <limits>

uint32_t typed_unsigned(const char16_t* text)
{
    constexpr uint32_t largest = std::numeric_limits<uint32_t>::max();
    uint32_t value = 0;
    if (!text) return 0;
    for (const char16_t* p = text; *p >= u'0' && *p <= u'9'; ++p) {
        // After 429496729, a 5 still fits exactly (4294967290 / 10 = 429496729); a 6 lowers the
        // limit to 429496728 and saturates.
        const uint32_t digit = uint32_t(*p - u'0');
        // Once saturated, further digits keep it there.
        value = (value > (largest - digit) / 10) ? largest : value * 10 + digit;
    }
    return value;
}

int32_t typed_number(const char16_t* text, int32_t min, int32_t max)
{
    // Held in 64 bits so that a negative min compares as signed.
    const int64_t value = typed_unsigned(text);
    if (value < min) return min;
    if (value > max) return max;
    return int32_t(value);
}
