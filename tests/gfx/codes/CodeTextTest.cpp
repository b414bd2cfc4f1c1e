/*
 * Checks the wording of contamination codes, size classes and particle ranges against tables of
 * expected text. The functions under test hand out their text piece by piece through a handler,
 * together with an alarm state. Small adapters collect those calls into a list of segments, which
 * a test compares whole when states or piece boundaries matter, or joins into one string when just
 * the wording does. The name and label lookups return plain C strings and are compared directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "codes/ClassNames.h"
#include "codes/CodeText.h"

namespace {

using Limits = std::array<uint8_t, 64>;

// One handler call. The defaulted comparison lets whole lists be compared with EXPECT_EQ, and the
// stream operator below makes a failed comparison print text and state.
struct Segment {
    std::string text;
    int state;
    bool operator==(const Segment&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Segment& s)
{
    return os << "(\"" << s.text << "\", " << s.state << ")";
}

using Segments = std::vector<Segment>;

// A limit table in which no value raises an alarm; tests overwrite single cells to switch on the
// limit they need.
Limits no_limits()
{
    Limits l;
    l.fill(0x80);
    return l;
}

Segments code_segments(int32_t format, const Limits& limits, const ContaminationCodes& codes, bool valid)
{
    Segments out;
    // The text is copied into a std::string within the call, so the list doesn't depend on how
    // long the handler's pointer stays valid.
    code_text(format, limits, codes, valid, [&](const char* text, code::alarmstate s) { out.push_back({text, s}); });
    return out;
}

Segments class_segments(int32_t format, const Limits& limits, const ContaminationCodes& codes, bool valid,
                        const char* letters)
{
    Segments out;
    // Here the limits come before the format, the reverse of code_text.
    class_text(limits, format, codes, valid, letters, [&](const char* text, code::alarmstate s) {
        out.push_back({text, s});
    });
    return out;
}

// Drops states and piece boundaries, so a caller can't tell an empty segment from no segment.
std::string joined(const Segments& segments)
{
    std::string s;
    for (const Segment& seg : segments) {
        s += seg.text;
    }
    return s;
}

constexpr int32_t N = no_code;

TEST(CodeTextTest, SegmentsCarryTheirAlarmStates)
{
    // Scale numbers, lower 17 / upper 20 at channel 0, upper 18 at channel 1.
    Limits limits = no_limits();
    limits[0] = 17;
    limits[8] = 20;
    limits[9] = 18;
    // 21 is above the upper limit 20 and 19 above 18, so both get state 3; the third channel has
    // no limit and stays at 0, as do the slashes.
    const ContaminationCodes codes{{21, 19, 18, 1, 1, 1, 1, 1}};
    EXPECT_EQ(code_segments(0, limits, codes, true), (Segments{{"21", 3}, {"/", 0}, {"19", 3}, {"/", 0}, {"18", 0}}));
    // Limits are inclusive: 17 equals its lower limit and 18 its upper limit, and both count as
    // within, state 1.
    const ContaminationCodes within{{17, 18, 25, 1, 1, 1, 1, 1}};
    EXPECT_EQ(code_segments(7, limits, within, true), (Segments{{"17", 1}, {"/", 0}, {"18", 1}, {"/", 0}, {"25", 0}}));
}

TEST(CodeTextTest, Formats)
{
    const Limits none = no_limits();
    struct Case {
        int32_t format;
        ContaminationCodes codes;
        bool valid;
        const char* text;
    };
    // With valid false the numbers turn into dashes but the fixed words stay. Format 9 still
    // prints 17 as a number and turns to "*" at 18, while the 15 in formats 3 and 8 is already
    // "*". Format 10 yields no text.
    const Case cases[] = {
        {0, {{21, 19, 18, 0, 0, 0, 0, 0}}, true, "21/19/18"},
        {0, {{21, 19, 18, 0, 0, 0, 0, 0}}, false, "-/-/-"},
        {7, {{25, 0, 3, 0, 0, 0, 0, 0}}, true, "25/0/3"},
        {1, {{-1, N, -1, -1, -1, -1, -1, N}}, true, "Class 00"},
        {3, {{15, N, 15, 0, 0, 0, 0, N}}, true, "Class *"},
        {4, {{12, N, 12, 0, 0, 0, 0, N}}, false, "Class --"},
        {2, {{-2, N, -2, -2, -2, -2, -2, -2}}, true, "Class 000 A-F"},
        {8, {{15, N, 15, 0, 0, 0, 0, 0}}, true, "Class * A-F"},
        {8, {{7, N, 7, 0, 0, 0, 0, 0}}, false, "Class -- A-F"},
        {5, {{7, N, 7, 0, 0, 0, 0, 0}}, true, "cpc Class 7"},
        {9, {{17, 1, 2, 3, 4, 5, 6, 7}}, true, "Class 17"},
        {9, {{18, 1, 2, 3, 4, 5, 6, 7}}, true, "Class *"},
        {9, {{N, N, N, N, N, N, N, N}}, true, "Class *"},
        {10, {{3, 1, 2, 3, 4, 5, 6, 7}}, true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(joined(code_segments(c.format, none, c.codes, c.valid)), c.text) << "format " << c.format;
    }
    // The class name is judged as one segment; "Class " is a plain word.
    EXPECT_EQ(code_segments(9, none, {{N, N, N, N, N, N, N, N}}, true), (Segments{{"Class ", 0}, {"*", 4}}));
    EXPECT_EQ(code_segments(5, none, {{7, N, 7, 0, 0, 0, 0, 0}}, true),
              (Segments{{"cpc ", 0}, {"Class ", 0}, {"7", 0}}));
}

// A plain function can't capture a local list, so its result goes into this global; the test must
// clear it before use.
std::string function_output;

void append_to_function_output(const char* text, code::alarmstate s)
{
    function_output += text;
    // The state becomes one digit after the text, which works for states 0 to 9: "21" in state 3
    // is appended as "213".
    function_output += static_cast<char>('0' + s);
}

TEST(CodeTextTest, PlainFunctionAsHandler)
{
    Limits limits = no_limits();
    limits[8] = 20;
    function_output.clear();
    code_text(0, limits, {{21, 19, 18, 0, 0, 0, 0, 0}}, true, append_to_function_output);
    EXPECT_EQ(function_output, "213/0190/0180");
}

TEST(ClassTextTest, Formats)
{
    const Limits none = no_limits();
    // The letters A to F belong to the codes at index 2 to 7. Leaving out A drops "7A" in formats
    // 2 and 8 but leaves "_" in its place in format 5; an empty letter list shows the full set.
    const ContaminationCodes cumulative{{7, N, 7, 6, 5, 4, 3, 2}};
    const ContaminationCodes cumulative_edges{{15, N, -2, -1, 15, 13, 0, 12}};
    // The five ranges come from index 2 to 6 and are padded to two characters, so 8, 7, 10 becomes
    // " 8  7 10".
    const ContaminationCodes differential{{10, N, 8, 7, 10, 5, 3, N}};
    const ContaminationCodes differential_edges{{15, N, -1, 15, 12, 0, -1, N}};
    struct Case {
        int32_t format;
        ContaminationCodes codes;
        bool valid;
        const char* letters;
        const char* text;
    };
    const Case cases[] = {
        {2, cumulative, true, "ABCDEF", "7A/6B/5C/4D/3E/2F"},
        {8, cumulative, true, "BCDEF", "6B/5C/4D/3E/2F"},
        {2, cumulative, true, "", "7A/6B/5C/4D/3E/2F"},
        {2, cumulative_edges, true, "ABCDEF", "000A/00B/*C/*D/0E/12F"},
        {5, cumulative, true, "ABCDEF", "[7/6/5/4/3/2]"},
        {5, cumulative, true, "BCDEF", "[_/6/5/4/3/2]"},
        // Format 5 names its sizes like the differential classes: -2 is "00".
        {5, cumulative_edges, true, "ABCDEF", "[00/00/*/*/0/12]"},
        {1, differential, true, "ABCDEF", "( 8  7 10  5  3)"},
        {6, differential_edges, true, "ABCDEF", "(00  * 12  0 00)"},
        {2, cumulative, false, "ABCDEF", ""},
        {1, differential, false, "ABCDEF", ""},
        {0, {{21, 19, 18, 0, 0, 0, 0, 0}}, true, "ABCDEF", ""},
        {9, {{5, 1, 2, 3, 4, 5, 6, 7}}, true, "ABCDEF", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(joined(class_segments(c.format, none, c.codes, c.valid, c.letters)), c.text)
            << "format " << c.format << " letters " << c.letters;
    }
    // The joined text above would also be empty if the handler were not called; this shows that it
    // gets one empty segment.
    EXPECT_EQ(class_segments(0, none, {}, true, "ABCDEF"), (Segments{{"", 0}}));
}

TEST(ClassTextTest, ValuesAndTheirLettersShareTheState)
{
    // Cumulative size classes: overall upper limit 5.
    Limits limits = no_limits();
    limits[40] = 5;
    const ContaminationCodes codes{{7, N, 7, 6, 5, 4, 3, 2}};
    const Segments segments = class_segments(2, limits, codes, true, "ABCDEF");
    // Six values, six letters and five slashes make 17, so value i sits at index 3 * i. The
    // assertion stops the test before a shorter list is indexed out of range.
    ASSERT_EQ(segments.size(), 17u);
    EXPECT_EQ(segments[0], (Segment{"7", 3}));
    EXPECT_EQ(segments[1], (Segment{"A", 3}));
    EXPECT_EQ(segments[2], (Segment{"/", 0}));
    // 5 equals the upper limit and is still within it, state 1, whereas 7 is above and gets 3.
    EXPECT_EQ(segments[6], (Segment{"5", 1}));
    EXPECT_EQ(segments[7], (Segment{"C", 1}));

    // Differential classes: range 2 (>21-38) has upper 9.
    Limits diff = no_limits();
    // The limit touches just the range at code index 4, whose 10 exceeds 9; its neighbours stay at
    // state 0.
    diff[24 + 4] = 9;
    const Segments ranges = class_segments(4, diff, {{10, N, 8, 7, 10, 5, 3, N}}, true, "ABCDEF");
    EXPECT_EQ(ranges, (Segments{{"(", 0},
                                {" 8", 0},
                                {" ", 0},
                                {" 7", 0},
                                {" ", 0},
                                {"10", 3},
                                {" ", 0},
                                {" 5", 0},
                                {" ", 0},
                                {" 3", 0},
                                {")", 0}}));
}

TEST(ClassNamesTest, Tables)
{
    struct Case {
        int32_t value;
        const char* cumulative;
        const char* differential;
        const char* purity;
    };
    // The three tables part at the ends: -2 is "000", "00" or "_", and 13 to 17 are numbers in the
    // purity table alone. From 18 on, and for N, they agree on "*".
    const Case cases[] = {
        {-3, "000", "_", "_"},  {-2, "000", "00", "_"}, {-1, "00", "00", "_"}, {0, "0", "0", "0"},
        {12, "12", "12", "12"}, {13, "*", "*", "13"},   {15, "*", "*", "15"},  {17, "*", "*", "17"},
        {18, "*", "*", "*"},    {N, "*", "*", "*"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(cumulative_class_name(c.value), c.cumulative) << c.value;
        EXPECT_STREQ(class_name(c.value), c.differential) << c.value;
        EXPECT_STREQ(purity_class_name(c.value), c.purity) << c.value;
    }
}

TEST(RangeLabelTest, PerFormatFamily)
{
    struct Case {
        int32_t format;
        int position;
        const char* label;
    };
    // Positions outside a family, such as -1 or 8 for format 0, must give an empty string;
    // EXPECT_STREQ would fail on a null pointer. Formats 1 and 6 end after position 4, format 9
    // after 6.
    const Case cases[] = {
        {0, 0, ">4"},  {0, 7, ">70"}, {2, 2, ">14"},  {5, 5, ">38"},     {7, 6, ">50"}, {8, 3, ">21"},  {11, 4, ">25"},
        {0, 8, ""},    {0, -1, ""},   {1, 0, "5-15"}, {1, 4, ">100"},    {1, 5, ""},    {3, 0, "6-14"}, {4, 3, "38-70"},
        {6, 4, ">70"}, {6, 5, ""},    {9, 0, "1-2"},  {9, 6, "100-200"}, {9, 7, ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(range_label(c.format, c.position), c.label) << c.format << "/" << c.position;
    }
}

}  // namespace
