// UTF-16 helpers: bounded copies, conversions and the formatter.
#include <gtest/gtest.h>

#include <string>

#include "kit/Unicode.h"

namespace u = kit::unicode;
using kit::Unicode;

TEST(Unicode, BoundedCopiesAlwaysTerminate) {
    Unicode buf[4];
    // `copy` returns the units written without the terminator, not the source length: capacity 4
    // leaves room for "abc" and the 0. Capacity 1 holds just the 0, and a null source counts as
    // empty.
    EXPECT_EQ(u::copy(buf, 4, u"abcdef"), 3u);
    EXPECT_EQ(std::u16string(buf), u"abc");
    EXPECT_EQ(u::copy(buf, 1, u"abc"), 0u);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(u::copy(buf, 4, nullptr), 0u);
    EXPECT_EQ(u::strlen(u"\u00b5m"), 2u);
    EXPECT_EQ(u::strnlen(u"abcdef", 4), 4u);

    // strncpy pads with zeros and leaves a too long text unterminated.
    Unicode pad[5] = {9, 9, 9, 9, 9};
    // The 9s are sentinels. A count of 4 writes 'a', 'b', 0, 0, so `pad[4]` must still be 9.
    u::strncpy(pad, u"ab", 4);
    EXPECT_EQ(pad[1], u'b');
    EXPECT_EQ(pad[2], 0);
    EXPECT_EQ(pad[3], 0);
    EXPECT_EQ(pad[4], 9);
    // Four letters use up the whole count, so no 0 follows 'z'; don't read `pad` as a string here.
    u::strncpy(pad, u"wxyz!", 4);
    EXPECT_EQ(pad[3], u'z');
    EXPECT_EQ(pad[4], 9);

    EXPECT_EQ(u::strncmp(u"abcX", u"abcY", 3), 0);
    EXPECT_LT(u::strncmp(u"abcX", u"abcY", 4), 0);
    EXPECT_GT(u::strncmp(u"b", u"a", 16), 0);
}

TEST(Unicode, Latin1WidenAndNarrow) {
    Unicode w[8];
    EXPECT_EQ(u::fromLatin1(w, 8, "a\xb5z"), 3u);
    EXPECT_EQ(w[1], 0x00B5);
    char n[4];
    // 0x0141 has no Latin-1 form and narrows to its low byte, 0x41 ('A'). 'z' is dropped because
    // three characters and the terminator fill `n`.
    const Unicode src[] = {u'x', 0x0141, u'y', u'z', 0};
    EXPECT_EQ(u::toLatin1(n, 4, src), 3u);
    EXPECT_EQ(std::string(n), std::string("x\x41y"));
}

TEST(Unicode, Utf8RoundTripAndBounds) {
    struct Case {
        const char* utf8;
        std::u16string utf16;
    } cases[] = {
        {"abc", u"abc"},
        {"\xc2\xb5m \xe2\x88\x9e", u"\u00b5m \u221e"},
        {"\xe4\xb8\x80", u"\u4e00"},
        {"\xf0\x9f\x98\x80", u"\U0001F600"},
        {"a\xffz", u"a\ufffdz"},        // a byte that starts nothing
        {"\xc0\xaf", u"\ufffd\ufffd"},  // an overlong form
        {"\xe2\x88", u"\ufffd\ufffd"},  // a cut sequence
    };
    // Each malformed byte here yields its own U+FFFD, so the two-byte cut sequence gives two.
    // U+1F600 becomes a surrogate pair, two units.
    for (const Case& c : cases) {
        Unicode w[16];
        u::fromUtf8(w, 16, c.utf8);
        EXPECT_EQ(std::u16string(w), c.utf16) << c.utf8;
    }
    // A character that does not fit whole is left out.
    char small[5];
    // "ab" takes 2 bytes, U+221E takes 3 and the terminator 1: 6 bytes against a capacity of 5.
    EXPECT_EQ(u::toUtf8(small, 5, u"ab\u221e"), 2u);
    EXPECT_EQ(std::string(small), "ab");
    Unicode w2[3];
    // 'a', the surrogate pair and the terminator need 4 units; with 3, the pair is dropped whole
    // rather than split.
    EXPECT_EQ(u::fromUtf8(w2, 3, "a\xf0\x9f\x98\x80"), 1u);
    // A lone surrogate becomes U+FFFD.
    const Unicode lone[] = {0xD800, u'x', 0};
    char out[8];
    u::toUtf8(out, 8, lone);
    EXPECT_EQ(std::string(out), "\xef\xbf\xbdx");
}

TEST(Unicode, ItoaAndParsing) {
    Unicode b[12];
    u::itoa(-1234, b, 12);
    EXPECT_EQ(std::u16string(b), u"-1234");
    // A short buffer keeps the leading digits, so the result reads as a different number.
    u::itoa(123456, b, 4);
    EXPECT_EQ(std::u16string(b), u"123");
    u::itoa(255, b, 12, 16);
    EXPECT_EQ(std::u16string(b), u"ff");
    // A leading zero doesn't mean octal (that would give 34), and parsing stops at the first
    // non-digit. Text without leading digits gives 0, the same as a real zero.
    EXPECT_EQ(u::parseUnsigned(u"042x"), 42u);
    EXPECT_EQ(u::parseUnsigned(u"x42"), 0u);
    EXPECT_EQ(u::parseSigned(u"-17"), -17);
    EXPECT_EQ(u::parseSigned(u"-"), 0);
}

TEST(Unicode, FormatterDirectives) {
    const Unicode inf[] = u"\u221e";
    const Unicode name[] = u"QRT9";
    // Each lambda runs at once and returns a string copy, since its buffer `b` ends with the call.
    struct Case {
        std::u16string got, want;
    } cases[] = {
        {[&] {
             Unicode b[64];
             u::snprintf(b, 64, "%dml%s", 25, inf);
             return std::u16string(b);
         }(),
         u"25ml\u221e"},
        {[&] {
             Unicode b[64];
             u::snprintf(b, 64, "%4d-%02d-%02d %02d:%02d:%02d", 2024, 3, 7, 9, 5, 0);
             return std::u16string(b);
         }(),
         u"2024-03-07 09:05:00"},
        {[&] {
             Unicode b[64];
             // 12.5 is a tie and rounds to the even 12, not up to 13.
             u::snprintf(b, 64, "%.0f Bar", 12.5);
             return std::u16string(b);
         }(),
         u"12 Bar"},
        {[&] {
             Unicode b[64];
             u::snprintf(b, 64, "%6.2f%% %6.2f 'C", 45.678, -3.2);
             return std::u16string(b);
         }(),
         u" 45.68%  -3.20 'C"},
        {[&] {
             Unicode b[64];
             // `%g` drops trailing zeros and keeps 100000 out of exponent form.
             u::snprintf(b, 64, "%g|%g", 0.5, 100000.0);
             return std::u16string(b);
         }(),
         u"0.5|100000"},
        {[&] {
             Unicode b[64];
             // 4000000000 is above the largest 32-bit signed value, so `%u` has to read its
             // argument as unsigned.
             u::snprintf(b, 64, "%u %x %X %c", 4000000000u, 255u, 255u, int(u'\u00b5'));
             return std::u16string(b);
         }(),
         u"4000000000 ff FF \u00b5"},
        {[&] {
             Unicode b[64];
             u::snprintf(b, 64, "UTC %s%d.%dh", u"+", 5, 5);
             return std::u16string(b);
         }(),
         u"UTC +5.5h"},
        {[&] {
             Unicode b[64];
             // For the 4-unit name, `-6` pads on the right, `6` pads on the left and `.2` cuts.
             u::snprintf(b, 64, "[%-6s][%6s][%.2s]", name, name, name);
             return std::u16string(b);
         }(),
         u"[QRT9  ][  QRT9][QR]"},
        {[&] {
             Unicode b[64];
             u::snprintf(b, 64, u"~%d%s", 7, u"h");
             return std::u16string(b);
         }(),
         u"~7h"},
        {[&] {
             Unicode b[64];
             u::snprintf(b, 64, "%ld %d%%", 1234567890123L, -5);
             return std::u16string(b);
         }(),
         u"1234567890123 -5%"},
        {[&] {
             Unicode b[64];
             // A `char` format is decoded as UTF-8: these two bytes become one unit.
             u::snprintf(b, 64, "\xc2\xb5m %d", 4);
             return std::u16string(b);
         }(),
         u"\u00b5m 4"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Unicode, FormatterNeverWritesPastTheBuffer) {
    Unicode b[8];
    for (Unicode& x : b) x = u'#';
    // The full text, "123456-abc", has 10 units, but the return value is the 4 stored, unlike the
    // C library's `snprintf`. The terminator lands in `b[4]`, so `b[5]` keeps its '#'.
    EXPECT_EQ(u::snprintf(b, 5, "%d-%s", 123456, u"abc"), 4u);
    EXPECT_EQ(std::u16string(b), u"1234");
    EXPECT_EQ(b[5], u'#');
    // With capacity 0 not even a terminator may be written, so `b[0]` still holds the '1' from the
    // call before.
    EXPECT_EQ(u::snprintf(b, 0, "%d", 1), 0u);
    EXPECT_EQ(b[0], u'1');  // untouched
}
