// Numbers typed on the keyboard: leading digits, saturation, the caller's range.
#include <gtest/gtest.h>

#include <cstdint>

#include "ui/typed_number.h"

namespace {

TEST(TypedNumber, ReadsLeadingDigitsSaturatingAndClampedToTheRange)
{
    struct Case {
        const char16_t* text;
        uint32_t unsigned_value;
        int32_t min, max, in_range;
    };
    const Case cases[] = {
        {u"50", 50, 40, 100, 50},
        {u"", 0, 40, 100, 40},
        {nullptr, 0, 0, 10, 0},
        {u"abc", 0, 25, 100, 25},
        {u"-5", 0, 0, 3600, 0},     // a sign is not a digit
        {u"12ml", 12, 0, 100, 12},  // reading stops at the first other character
        {u" 7", 0, 0, 100, 0},      // so does a leading blank
        {u"007", 7, 0, 100, 7},
        {u"4294967295", 4294967295u, 0, 3600, 3600},
        {u"4294967296", 4294967295u, 0, 3600, 3600},  // never wraps to 0
        {u"4294967306", 4294967295u, 0, 100, 100},    // never wraps to 10
        {u"99999999999999999999999", 4294967295u, -5, 2147483647, 2147483647},
        {u"2147483648", 2147483648u, -2147483647 - 1, 2147483647, 2147483647},  // no negative from narrowing
        {u"3", 3, 30, 3600, 30},
        {u"\u0661\u0662", 0, 0, 100, 0},  // only the digits 0-9 count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(typed_unsigned(c.text), c.unsigned_value);
        EXPECT_EQ(typed_number(c.text, c.min, c.max), c.in_range);
    }
}

}  // namespace
