/*
 * Checks the JSON formatter through its two outlets, a callback that takes text fragments and a
 * buffer of fixed size. Most cases go through fmt(), which gathers the fragments in a Collected
 * and compares the returned total with the length gathered. The tests cover the directives, the
 * number format, the length limit for real numbers, cutting at the end of a buffer and how few
 * fragments quoted text is split into.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <limits>
#include <string>

#include "JsonFormat.h"

namespace {

struct Collected {
    std::string text;
    int calls = 0;
};

// Returns the length it took, as the formatter's total is compared with the text collected here.
int32_t collect(const char* text, int32_t length, void* user)
{
    auto& c = *static_cast<Collected*>(user);
    c.text.append(text, static_cast<size_t>(length));
    ++c.calls;
    return length;
}

// The whole output of a format; also checks that the returned count is
// what the output function took.
std::string fmt(const char* format, ...)
{
    Collected c;
    va_list arguments;
    va_start(arguments, format);
    const int32_t total = json_format(collect, &c, format, arguments);
    va_end(arguments);
    EXPECT_EQ(total, static_cast<int32_t>(c.text.size())) << format;
    return c.text;
}

// A %M function that takes two arguments of its own.
int32_t pair_writer(JsonOutput output, void* user, va_list* arguments)
{
    // Reading through the pointer advances the caller's own argument list, so a directive after %M
    // picks up the next unread argument.
    const char* key = va_arg(*arguments, const char*);
    const int value = va_arg(*arguments, int);
    return json_print_quoted(output, user, key, static_cast<int32_t>(std::strlen(key))) + output(":", 1, user) +
           json_print_integer(output, user, static_cast<uint32_t>(value), true);
}

}  // namespace

TEST(JsonFormat, Directives)
{
    // The length is passed explicitly because the data contains a zero byte. In base64, 00 7f ab
    // gives the 6-bit values 0, 7, 62, 43, or "AH+r"; the remaining ff gives 63, 48, or "/w", and
    // "==" pads it.
    const unsigned char bytes[] = {0x00, 0x7f, 0xab, 0xff};
    const struct {
        std::string actual;
        std::string expected;
    } cases[] = {
        {fmt("%Q", "a\nb\"c"), R"("a\nb\"c")"},
        {fmt("%Q", "\b\f\r\t\\"), R"("\b\f\r\t\\")"},
        {fmt("%Q", "\x01\xc3\xa9/"), "\"\x01\xc3\xa9/\""},  // other bytes unchanged
        {fmt("%Q", static_cast<const char*>(nullptr)), R"("")"},
        {fmt("%.*Q", 3, "abcdef"), R"("abc")"},
        {fmt("%.*Q", -1, "abc"), R"("")"},
        {fmt("%d", -7), "-7"},
        {fmt("%d|%d|%d", 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
         "0|-2147483648|2147483647"},
        {fmt("%ld", -123456L), "-123456"},
        {fmt("%u", 4294967295u), "4294967295"},
        {fmt("%lu", 42UL), "42"},
        {fmt("%B,%B", 0, 5), "false,true"},
        {fmt("%s", "a\"b"), "a\"b"},
        {fmt("%.*s", 2, "xyz"), "xy"},
        {fmt("[%V]", 3, "abc"), R"(["YWJj"])"},
        {fmt("%V", 1, "a"), R"("YQ==")"},
        {fmt("%V", 2, "ab"), R"("YWI=")"},
        {fmt("%V", 4, bytes), R"("AH+r/w==")"},
        {fmt("%V", 0, "a"), R"("")"},
        {fmt("%H", 4, bytes), R"("007fabff")"},
        {fmt("{%M}", pair_writer, "k", 9), R"({"k":9})"},
        {fmt("{%M,%d}", pair_writer, "k", 9, 4), R"({"k":9,4})"},  // %M consumed its arguments
        {fmt("100%% %x%y sure%"), "100  sure"},                    // unknown directives vanish
        {fmt("%.5g|%d", 7), "5g|7"},
    };
    // Even "%%" and a lone "%" at the end print nothing. Precision is taken only from an argument,
    // as ".*": in "%.5g" just "%." is dropped, "5g" is printed as text and no argument is used, so
    // %d still gets the 7.
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(JsonFormat, RealNumbers)
{
    const struct {
        double value;
        int precision;
        const char* text;
    } cases[] = {
        {1234567.0, 6, "1.23457e+06"},
        {0.0001, 6, "0.0001"},
        {2.5, 6, "2.5"},
        {1e-7, 6, "1e-07"},
        {0.0, 6, "0"},
        {-0.0, 6, "0"},
        {-2.5, 6, "-2.5"},
        {100.0, 6, "100"},
        {1.0, 6, "1"},
        {0.1, 6, "0.1"},
        {999999.0, 6, "999999"},
        {9999999.0, 6, "1e+07"},
        {123.456, 6, "123.456"},
        {3.14159, 3, "3.14"},
        {2.0 / 3.0, 3, "0.667"},
        {1e300, 6, "1e+300"},
        {-1.5e-300, 6, "-1.5e-300"},
        {12345.0, 1, "1e+04"},
        {12345.0, 0, "1e+04"},  // precision below 1 counts as 1
        {std::numeric_limits<double>::infinity(), 6, "inf"},
        {-std::numeric_limits<double>::infinity(), 6, "-inf"},
        {std::nan(""), 6, "nan"},
    };
    // Precision counts significant digits. With 6 of them, 999999 has exponent 5 and stays plain,
    // while 1234567 has exponent 6 and switches to the e form. 9999999 rounds up to 1e+07, so the
    // carry must reach the exponent. Negative zero prints without its sign.
    for (const auto& c : cases) {
        EXPECT_EQ(fmt("%.*g", c.precision, c.value), c.text) << c.value << " at " << c.precision;
    }
    // Without a precision, %g gives the same text as precision 6.
    EXPECT_EQ(fmt("%g", 1234567.0), "1.23457e+06");
}

TEST(JsonFormat, RealNumbersStayWithinFortyCharacters)
{
    const double values[] = {std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::denorm_min(),
                             -0.1234567890123456789,
                             1.0 / 3.0,
                             98765432109876543.0,
                             4.5e-308};
    for (double v : values) {
        // 40 and 1000 ask for far more digits than the limit allows, so the output must be bounded
        // whatever the precision.
        for (int precision : {1, 6, 17, 40, 1000}) {
            const std::string text = fmt("%.*g", precision, v);
            EXPECT_LE(text.size(), 40u) << v << " at " << precision;
            const double parsed = std::strtod(text.c_str(), nullptr);
            if (!std::isinf(parsed)) {  // the largest value may round up past the range
                // The tolerance is wide because precision 1 keeps a single digit: 1/3 becomes 0.3,
                // a ratio of 0.9. The largest double, about 1.8e308, becomes 2e+308 and parses as
                // infinity, which is skipped.
                EXPECT_NEAR(parsed / v, 1.0, 0.5) << text;
            }
        }
    }
}

TEST(JsonFormatToBuffer, CutsAndAlwaysTerminates)
{
    char buffer[16];
    const struct {
        int32_t size;
        int32_t stored;
        const char* text;
    } cases[] = {
        {10, 9, "123456789"},  // 15 characters into 10 bytes
        {16, 15, "123456789abcdef"},
        {15, 14, "123456789abcde"},
        {1, 0, ""},
    };
    for (const auto& c : cases) {
        // Refilled for each case, so that text left from the previous one cannot pass and a write
        // past the given size shows.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(json_format_to_buffer(buffer, c.size, "%s%d%s", "1234", 56789, "abcdef"), c.stored) << c.size;
        EXPECT_STREQ(buffer, c.text);
        // With size 16 the buffer has no byte behind the end to look at.
        if (c.size < 16) {
            EXPECT_EQ(buffer[c.size], '#') << "wrote past the buffer of " << c.size;
        }
    }
    buffer[0] = '#';
    // With size 0 not even the terminator may be written.
    EXPECT_EQ(json_format_to_buffer(buffer, 0, "abc"), 0);
    EXPECT_EQ(buffer[0], '#');
}

TEST(JsonFormat, QuotedTextGoesOutInFewFragments)
{
    // Plain runs are handed over whole, not byte by byte.
    Collected c;
    json_print_quoted(collect, &c, "plain text with one\nbreak", 25);
    EXPECT_EQ(c.text, R"("plain text with one\nbreak")");
    // Five fragments: the opening quote, the run before the line break, the escape, the run after
    // it and the closing quote.
    EXPECT_LE(c.calls, 5);
}
