#include "widgets/datetime_setter_zone.h"

#include <cstdlib>

namespace {
constexpr int max_characters = 125;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

float zone_hours(const char16_t* text)
{
    if (text == nullptr) return 0.0f;
    char number[max_characters + 1];
    int n = 0;
    int i = 0;
    const auto at = [&](int k) -> char { return k < max_characters ? static_cast<char>(text[k] & 0xFF) : '\0'; };
    // Stop at the terminator, which also ends the low-byte copy.
    const auto ended = [&](int k) { return k >= max_characters || text[k] == 0; };

    while (!ended(i) && at(i) == ' ') ++i;
    if (!ended(i) && (at(i) == '-' || at(i) == '+')) number[n++] = at(i++);
    int digits = 0;
    while (!ended(i) && is_digit(at(i))) {
        number[n++] = at(i++);
        ++digits;
    }
    if (!ended(i) && at(i) == '.') {
        number[n++] = at(i++);
        while (!ended(i) && is_digit(at(i))) {
            number[n++] = at(i++);
            ++digits;
        }
    }
    if (digits == 0) return 0.0f;
    number[n] = '\0';
    // Only signs, digits and a point: strtod reads exactly these. At most
    // 124 digits stay far inside the range of a double; the caller limits
    // the hours before they become seconds.
    const double hours = std::strtod(number, nullptr);
    if (hours > 1000.0) return 1000.0f;
    if (hours < -1000.0) return -1000.0f;
    return static_cast<float>(hours);
}
