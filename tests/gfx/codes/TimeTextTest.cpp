/*
 * Checks the texts for UTC offsets and test volumes, and the split of a time value into calendar
 * fields. The formatters write UTF-16 into a buffer of given size, so tests prefill it with a
 * marker, call the formatter, then read back the text and, in the cut tests, the cells beyond the
 * stated size. The volume cases each start from default settings and change just the fields that
 * matter to them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "ui/test_volumes.h"
#include "codes/TimeText.h"
#include "model/DeviceSettings.h"

namespace {

// Marks buffer cells that were never written, to catch writes past the size.
constexpr char16_t untouched = u'#';

// The marker is not a terminator, so a formatter has to write its own end of text before text_of
// may read the buffer.
template <std::size_t N>
std::array<char16_t, N> fresh_buffer()
{
    std::array<char16_t, N> b;
    b.fill(untouched);
    return b;
}

std::u16string text_of(const char16_t* b) { return std::u16string(b); }

TEST(UtcOffsetTextTest, Offsets)
{
    struct Case {
        int32_t offset;
        const char16_t* text;
    };
    // The offset is shown in hours, rounded to tenths, with a zero tenth left out: 20700 s is 5.75
    // h and reads 5.8. 179 s is just under 0.05 h and rounds to nothing, so the sign goes too,
    // while 180 s gives 0.1. INT32_MIN has no positive counterpart in 32 bits, so its row covers
    // taking the magnitude.
    const Case cases[] = {
        {0, u"UTC"},
        {3600, u"UTC +1h"},
        {19800, u"UTC +5.5h"},
        {-12600, u"UTC -3.5h"},
        {1800, u"UTC +0.5h"},
        {-1800, u"UTC -0.5h"},
        {20700, u"UTC +5.8h"},
        {50400, u"UTC +14h"},
        {-43200, u"UTC -12h"},
        {179, u"UTC"},
        {180, u"UTC +0.1h"},
        {-179, u"UTC"},
        // A rest of the hour that rounds to ten tenths is the next whole hour.
        {3564, u"UTC +1h"},
        {-7164, u"UTC -2h"},
        {3419, u"UTC +0.9h"},
        {INT32_MIN, u"UTC -596523.2h"},
    };
    for (const Case& c : cases) {
        auto buffer = fresh_buffer<20>();
        format_utc_offset(buffer.data(), buffer.size(), c.offset);
        EXPECT_EQ(text_of(buffer.data()), c.text) << c.offset;
    }
}

TEST(UtcOffsetTextTest, CutToTheBuffer)
{
    // The buffer is larger than the size passed on, so a write past that size lands in a marked
    // cell of the array and can be seen.
    auto buffer = fresh_buffer<8>();
    // A size of 6 includes the terminator: five characters are kept and index 5 holds the end.
    format_utc_offset(buffer.data(), 6, 19800);
    EXPECT_EQ(text_of(buffer.data()), u"UTC +");
    EXPECT_EQ(buffer[6], untouched);
    format_utc_offset(buffer.data(), 1, 19800);
    EXPECT_EQ(buffer[0], u'\0');
    EXPECT_EQ(buffer[1], u'T');            // left from before: nothing written past the size
    format_utc_offset(nullptr, 20, 3600);  // no buffer: nothing happens
}

TEST(SplitTimeTest, CalendarFields)
{
    struct Case {
        int32_t time;
        int32_t offset;
        CalendarTime expected;
    };
    // The offset is added before the split, so it can move the date: 00:42:40 less one hour is
    // 23:42:40 on the day before. The February rows sit on both sides of the month's end in leap
    // and common years.
    const Case cases[] = {
        {0, 0, {1970, 1, 1, 0, 0, 0}},
        {1605055360, 0, {2020, 11, 11, 0, 42, 40}},
        {1605055360, -3600, {2020, 11, 10, 23, 42, 40}},
        {1609459200, 19800, {2021, 1, 1, 5, 30, 0}},
        {1609459200, -12600, {2020, 12, 31, 20, 30, 0}},
        {951782400, 0, {2000, 2, 29, 0, 0, 0}},  // 2000 is a leap year
        {951868800, 0, {2000, 3, 1, 0, 0, 0}},
        {1709164800, 0, {2024, 2, 29, 0, 0, 0}},
        {1677628799, 0, {2023, 2, 28, 23, 59, 59}},
        {1677628800, 0, {2023, 3, 1, 0, 0, 0}},
        {1703980800, 0, {2023, 12, 31, 0, 0, 0}},
        {INT32_MAX, 0, {2038, 1, 19, 3, 14, 7}},
        // The sum is unsigned 32-bit: past 2038 it goes on, before 1970 it wraps.
        {INT32_MAX, 1, {2038, 1, 19, 3, 14, 8}},
        {-1, 0, {2106, 2, 7, 6, 28, 15}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split_time(c.time, c.offset), c.expected) << c.time << " + " << c.offset;
    }
}

TEST(TestVolumesTextTest, Cases)
{
    struct Case {
        const char* what;
        void (*setup)(DeviceSettings&);
        const char16_t* flush;
        const char16_t* sample;
    };
    // Fields a case leaves alone show their defaults: 0s flush, 20ml sample, endless repeats.
    // Bottle and wrd6 cases state the flush in ml instead of seconds. In verification the bottle
    // size decides on "x2": 500 has it, 499 does not, and the repeat count of 3 has no effect.
    // With wrd6 the bottle flags change nothing.
    const Case cases[] = {
        {"continuous, endless",
         [](DeviceSettings& s) {
             s.sample_volume_ml = 50;
             s.flush_time_s = 120;
         },
         u"120s", u"50ml x \u221E"},
        {"continuous, repeats", [](DeviceSettings& s) { s.repeat_count = 5; }, u"0s", u"20ml x 5"},
        {"single online test",
         [](DeviceSettings& s) {
             s.test_type = test_online;
             s.flush_time_s = 45;
         },
         u"45s", u"20ml"},
        {"bottle",
         [](DeviceSettings& s) {
             s.test_type = test_bottle;
             s.flush_volume_ml = 30;
             s.sample_volume_ml = 100;
         },
         u"30ml", u"100ml"},
        {"bottle, manual sample",
         [](DeviceSettings& s) {
             s.test_type = test_bottle;
             s.ui_flags |= ui_manual_bottle_sample;
         },
         u"0ml", u"20ml"},
        {"bottle, verification, 500 ml",
         [](DeviceSettings& s) {
             s.test_type = test_bottle;
             s.ui_flags |= ui_verification_test;
             s.bottle_size_ml = 500;
             s.repeat_count = 3;
         },
         u"100ml", u"20ml x2"},
        {"bottle, verification, small bottle",
         [](DeviceSettings& s) {
             s.test_type = test_bottle;
             s.ui_flags |= ui_verification_test;
             s.bottle_size_ml = 499;
         },
         u"100ml", u"20ml"},
        {"wrd6 continuous",
         [](DeviceSettings& s) {
             s.hw_options |= hw_wrd6;
             s.flush_volume_ml = 120;
             s.sample_volume_ml = 50;
         },
         u"120ml", u"50ml x \u221E"},
        {"wrd6 bottle",
         [](DeviceSettings& s) {
             s.hw_options |= hw_wrd6;
             s.test_type = test_bottle;
             s.flush_volume_ml = 70;
             s.sample_volume_ml = 36;
             s.ui_flags |= ui_manual_bottle_sample | ui_verification_test;
             s.bottle_size_ml = 500;
         },
         u"70ml", u"36ml"},
    };
    for (const Case& c : cases) {
        // A new object for each case, because the setups add flags with |= and would otherwise
        // build on the case before.
        DeviceSettings s;
        c.setup(s);
        auto flush = fresh_buffer<20>();
        auto sample = fresh_buffer<20>();
        format_test_volumes(s, flush.data(), flush.size(), sample.data(), sample.size());
        EXPECT_EQ(text_of(flush.data()), c.flush) << c.what;
        EXPECT_EQ(text_of(sample.data()), c.sample) << c.what;
    }
}

TEST(TestVolumesTextTest, CutToTheBuffers)
{
    DeviceSettings s;
    s.sample_volume_ml = 12345;
    s.repeat_count = 987654;
    s.flush_time_s = 1234567;
    auto flush = fresh_buffer<10>();
    auto sample = fresh_buffer<12>();
    // Both sizes are smaller than their arrays and count the terminator: 5 leaves four digits of
    // "1234567s", and 10 leaves the nine characters of "12345ml x".
    format_test_volumes(s, flush.data(), 5, sample.data(), 10);
    EXPECT_EQ(text_of(flush.data()), u"1234");
    EXPECT_EQ(flush[5], untouched);
    EXPECT_EQ(text_of(sample.data()), u"12345ml x");
    EXPECT_EQ(sample[10], untouched);
}

}  // namespace
