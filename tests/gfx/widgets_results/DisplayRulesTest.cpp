// The display rules the result screens share: whole temperatures, the
// reporting format read from a record, floats shown as whole numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ResultsScene.h"
#include "ui/float_display.h"
#include "ui/reporting_format.h"
#include "ui/temperature_text.h"

namespace {

// Checks the number rules with tables of inputs and expected results, together with the texts made
// from them. Temperatures come in hundredths of a degree Celsius and turn into whole degrees of
// either unit; stored format numbers are brought into the range of the known tables; doubles are
// clamped to 32-bit integers. The text functions are tried with a filled buffer, so that a missing
// value has to clear it.
struct TemperatureCase {
    int32_t x100;
    int32_t celsius;
    int32_t fahrenheit;
};

TEST(TemperatureText, WholeDegreesInBothUnits)
{
    // Celsius drops the fraction while Fahrenheit is rounded, and from the exact reading: -3.50 °C
    // is 25.7 °F and gives 26, whereas the already cut -3 °C would give 27. The two extremes would
    // overflow if scaled in 32 bits.
    const TemperatureCase cases[] = {
        {2549, 25, 78},    // 77.88 °F
        {-350, -3, 26},    // toward zero in °C, 25.70 °F
        {-300, -3, 27},    // 26.6 °F
        {-2000, -20, -4},  // exactly -4 °F
        {-1750, -17, 1},   // 0.5 °F: half away from zero
        {-1806, -18, -1},  // -0.508 °F
        {-1861, -18, -1},  // -1.498 °F
        {-1889, -18, -2},  // -2.0002 °F
        {-1917, -19, -3},  // -2.506 °F: half away from zero
        {0, 0, 32},
        {99, 0, 34},   // 33.782 °F
        {-99, 0, 30},  // 30.218 °F
        {std::numeric_limits<int32_t>::min(), -21474836, -38654674},
        {std::numeric_limits<int32_t>::max(), 21474836, 38654738},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x100);
        EXPECT_EQ(whole_celsius(c.x100), c.celsius);
        EXPECT_EQ(whole_fahrenheit(c.x100), c.fahrenheit);
    }
}

TEST(TemperatureText, NoReadingGivesAnEmptyText)
{
    char16_t text[10] = u"old";
    // Returns false when there is no reading, and still replaces the old text by an empty one.
    EXPECT_FALSE(format_temperature(text, 10, no_temperature, false));
    EXPECT_EQ(results_test::utf8(text), "");
    EXPECT_TRUE(format_temperature(text, 10, -350, false));
    EXPECT_EQ(results_test::utf8(text), "-3");
    EXPECT_TRUE(format_temperature(text, 10, -2000, true));
    EXPECT_EQ(results_test::utf8(text), "-4");
    // Cut to the buffer: three characters and the terminator.
    char16_t small[4];
    // -1234.56 °C would read "-1234". The result is true even though the text was cut, so true
    // means a reading exists, not that it fitted.
    EXPECT_TRUE(format_temperature(small, 4, -123456, false));
    EXPECT_EQ(results_test::utf8(small), "-12");
}

TEST(ReportingFormatFromRecord, FormatsOutsideTheTablesReadAsIso4406)
{
    // 9 is the last format kept and 10 the first that falls back to 0; negative numbers fall back
    // too.
    const struct {
        int32_t stored;
        int32_t read;
    } cases[] = {{0, 0},
                 {1, 1},
                 {7, 7},
                 {9, 9},
                 {10, 0},
                 {-1, 0},
                 {std::numeric_limits<int32_t>::min(), 0},
                 {std::numeric_limits<int32_t>::max(), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(reporting_format_from_record(c.stored), c.read) << c.stored;
    }
}

TEST(FloatDisplay, SaturatesAndShowsNanAsNothing)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Converting a double outside the target's range to an integer is undefined in C++, so the
    // value has to be limited before the cast. NaN gives 0 here, which a caller cannot tell from a
    // real 0.
    const struct {
        double value;
        int32_t truncated;
        int32_t rounded;
    } cases[] = {
        {2.5, 2, 3},
        {-2.5, -2, -3},
        {-0.4, 0, 0},
        {1e20, INT32_MAX, INT32_MAX},
        {-1e20, INT32_MIN, INT32_MIN},
        {inf, INT32_MAX, INT32_MAX},
        {-inf, INT32_MIN, INT32_MIN},
        {nan, 0, 0},
        {2147483647.4, INT32_MAX, INT32_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(saturating_trunc(c.value), c.truncated);
        EXPECT_EQ(saturating_round(c.value), c.rounded);
    }
    char16_t text[16] = u"old";
    // Unlike the two functions above, this one reports NaN by returning false and emptying the
    // text.
    EXPECT_FALSE(format_whole_number(text, 16, nan));
    EXPECT_EQ(results_test::utf8(text), "");
    EXPECT_TRUE(format_whole_number(text, 16, 1e30));
    EXPECT_EQ(results_test::utf8(text), "2147483647");
    // 144.9 becomes "145", so the text uses the rounded value, not the truncated one.
    EXPECT_TRUE(format_whole_number(text, 16, 144.9));
    EXPECT_EQ(results_test::utf8(text), "145");
}

}  // namespace
