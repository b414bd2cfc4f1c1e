// Limits typed on the keyboard and shown in the cells: every entry within
// the stored range shows again as it was typed, in either unit.
#include <gtest/gtest.h>

#include <string>

#include "screens/limits/LimitValues.h"

namespace {

std::u16string u16(int v)
{
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}

TEST(LimitValues, EveryTemperatureEntryInRangeShowsAgainAsTyped)
{
    for (bool fahrenheit : {false, true}) {
        const int lo = fahrenheit ? -13 : -25;
        const int hi = fahrenheit ? 212 : 100;
        for (int entry = lo; entry <= hi; ++entry) {
            const int16_t stored = limits::temperature_limit_from_entry(u16(entry).c_str(), fahrenheit);
            char16_t text[12];
            limits::temperature_limit_text(text, 12, stored, fahrenheit);
            ASSERT_EQ(std::u16string(text), u16(entry)) << (fahrenheit ? "F " : "C ") << entry;
        }
    }
}

struct TemperatureCase {
    const char16_t* entry;
    bool fahrenheit;
    int16_t stored;
};

TEST(LimitValues, TemperatureEntriesRoundHalfAwayFromZeroAndClamp)
{
    const TemperatureCase cases[] = {
        {u"0", true, -1778},  // -17.777... °C
        {u"33", true, 56},    // 0.555... °C
        {u"-13", true, -2500},   {u"-14", true, -2500}, {u"213", true, 10000}, {u"-99999999999", false, -2500},
        {u"12abc", false, 1200},  // read as far as it forms a number
        {u"abc", false, -32768}, {u"", true, -32768},
    };
    for (const TemperatureCase& c : cases) {
        EXPECT_EQ(limits::temperature_limit_from_entry(c.entry, c.fahrenheit), c.stored)
            << std::string(c.entry, c.entry + std::char_traits<char16_t>::length(c.entry));
    }
}

}  // namespace
