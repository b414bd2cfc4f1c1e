/*
 * Converts between typed entries, stored limit fields and cell texts. An entry passes through
 * read_entry, is clamped to its field's range and only then scaled or narrowed; the text functions
 * undo that scaling for display. The "no limit" markers travel both ways: an entry without digits
 * stores the marker, and the marker gives an empty text.
 */
#include "screens/limits/LimitValues.h"

#include <algorithm>
#include <cmath>

#include "codes/Utf16Writer.h"
#include "ui/typed_number.h"

namespace limits {

namespace {

// The typed number, or false when the entry holds no digits. The magnitude
// saturates (at 4294967295), so the result always fits.
bool read_entry(const char16_t* entry, int64_t& value)
{
    if (entry == nullptr) return false;
    while (*entry == u' ') ++entry;
    const bool negative = *entry == u'-';
    if (negative) ++entry;
    // An empty text or a lone "-" ends here, since the terminator is no digit; `value` is then
    // left untouched.
    if (*entry < u'0' || *entry > u'9') return false;
    const int64_t magnitude = typed_unsigned(entry);
    value = negative ? -magnitude : magnitude;
    return true;
}

int64_t clamp64(int64_t v, int64_t lo, int64_t hi) { return std::min(std::max(v, lo), hi); }

// Halves away from zero.
int32_t round_half_away(double x) { return static_cast<int32_t>(std::lround(x)); }

}  // namespace

int limit_group_start(int32_t format)
{
    switch (format) {
    case 1:
    case 3:
    case 4:
    case 6: return 16;
    case 2:
    case 5:
    case 8: return 32;
    case 9: return 48;
    default: return 0;
    }
}

int code_limit_index(int32_t format, int row, int position)
{
    // Format 9, upper row, position 3 gives 48 + 8 + 3 = 59. The mask keeps the index inside the
    // group.
    return limit_group_start(format) + 8 * (row != 0 ? 1 : 0) + (position & 7);
}

uint8_t code_limit_from_entry(const char16_t* entry)
{
    int64_t c = 0;
    if (!read_entry(entry, c)) return no_code_limit;
    // Negative limits are stored as two's complement: -5 becomes 251, and code_limit_text casts
    // back to int8_t to show -5.
    return static_cast<uint8_t>(static_cast<int8_t>(clamp64(c, -127, 127)));
}

int16_t humidity_limit_from_entry(const char16_t* entry)
{
    int64_t c = 0;
    if (!read_entry(entry, c)) return no_env_limit;
    return static_cast<int16_t>(clamp64(c, 0, 100) * 100);
}

int16_t temperature_limit_from_entry(const char16_t* entry, bool fahrenheit)
{
    int64_t c = 0;
    if (!read_entry(entry, c)) return no_env_limit;
    // The entry range that covers -25.00 .. 100.00 degrees Celsius.
    const int64_t lo = fahrenheit ? -13 : -25;
    const int64_t hi = fahrenheit ? 212 : 100;
    const double degrees = static_cast<double>(clamp64(c, lo, hi));
    // 75 °F gives 43 * 100 / 1.8 = 2388.9, stored as 2389; temperature_limit_text turns 23.89 °C
    // into 75.002 and shows 75 again.
    const double x100 = fahrenheit ? (degrees - 32.0) * 100.0 / 1.8 : degrees * 100.0;
    const int32_t d = round_half_away(x100);
    return static_cast<int16_t>(std::clamp(d, min_temperature_x100, max_temperature_x100));
}

void code_limit_text(char16_t* text, std::size_t size, uint8_t limit)
{
    Utf16Writer w(text, size);
    if (limit != no_code_limit) w.number(static_cast<int8_t>(limit));
}

void humidity_limit_text(char16_t* text, std::size_t size, int16_t limit)
{
    Utf16Writer w(text, size);
    if (limit != no_env_limit) w.number(limit / 100);
}

void temperature_limit_text(char16_t* text, std::size_t size, int16_t limit, bool fahrenheit)
{
    Utf16Writer w(text, size);
    if (limit == no_env_limit) return;
    const double celsius = static_cast<double>(limit) / 100.0;
    w.number(round_half_away(fahrenheit ? celsius * 1.8 + 32.0 : celsius));
}

}  // namespace limits
