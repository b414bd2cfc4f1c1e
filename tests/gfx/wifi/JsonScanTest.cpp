/*
 * Checks the JSON scanner and the number parser. json_scan returns the offset just past the first
 * complete value or an error code, and passes tokens to a callback as it goes. The record callback
 * stores them in a Recorder, which can also ask for an early stop. The parser tests check both the
 * value and how many characters were taken.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "JsonScan.h"

namespace {

struct Token {
    int type;
    int32_t offset;
    int32_t length;
    bool operator==(const Token&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Token& t)
{
    return os << "{" << t.type << "," << t.offset << "," << t.length << "}";
}

// Passed to json_scan as the user pointer. The default of -1 can never equal a token count, so
// such a recorder does not ask for a stop.
struct Recorder {
    std::vector<Token> tokens;
    int stop_after = -1;  // stop once this many tokens were seen
};

int record(int type, const char*, int32_t offset, int32_t length, void* user)
{
    auto& r = *static_cast<Recorder*>(user);
    r.tokens.push_back({type, offset, length});
    // A nonzero result tells json_scan to stop. The token is stored before the comparison, so the
    // one that causes the stop is included.
    return static_cast<int>(r.tokens.size()) == r.stop_after;
}

// Runs without a callback, which json_scan must allow when just the result is wanted.
int32_t scan(const std::string& text)
{
    return json_scan(text.data(), static_cast<int32_t>(text.size()), nullptr, nullptr);
}

// Builds empty arrays inside each other: nested(2) is "[[]]". The limit is pinned from both sides
// below, with 20 levels accepted (40 characters) and 21 refused.
std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

}  // namespace

TEST(JsonScan, ResultsOfValidInvalidAndTrailingText)
{
    // The text is a std::string and not a char pointer because two rows contain a zero byte, which
    // would end a C string early. A positive result need not be the text length: "  42 " gives 4,
    // the leading spaces counted and the trailing one not.
    const struct {
        std::string text;
        int32_t result;
    } cases[] = {
        {"[1,2,]", 6},               // trailing comma in an array
        {"{\"a\":1,}", 8},           // trailing comma in an object
        {"{\"a\":}", kJsonInvalid},  // colon without value
        {"{\"a\"}", kJsonInvalid},   // key without colon
        {"{\"a\" 1}", kJsonInvalid},
        {"{} trailing", 2},  // the first complete value wins
        {"  42 ", 4},
        {"[]", 2},
        {"{}", 2},
        {"[,]", kJsonInvalid},
        {"{,}", kJsonInvalid},
        {"[1 2]", kJsonInvalid},
        {"{\"a\":1", kJsonInvalid},  // incomplete
        {"", kJsonInvalid},
        {"   ", kJsonInvalid},
        {"]", kJsonInvalid},
        {"[}", kJsonInvalid},
        {"{\"a\":1]", kJsonInvalid},
        {"[1}", kJsonInvalid},
        {"\"ab\\\"c\"", 7},  // an escaped quote does not end the string
        {"\"a\\\\\"x", 5},   // an escaped backslash does not escape the quote
        {"\"open", kJsonInvalid},
        {"true", 4},
        {"tru", kJsonInvalid},
        {"false", 5},
        {"null", 4},
        {"nul", kJsonInvalid},
        {"-", kJsonInvalid},
        {"1.", kJsonInvalid},
        {"1.5e3,", 5},
        {"-0.25", 5},
        {"x", kJsonInvalid},
        {std::string("\"a\0b\"", 5), kJsonInvalid},  // a zero byte inside a string
        {std::string("[1,\0]", 5), kJsonInvalid},
        {nested(20), 40},
        {nested(21), kJsonTooDeep},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scan(c.text), c.result) << c.text;
    }
}

TEST(JsonScan, ReportsEveryTokenWithItsSpan)
{
    // Spans cover the raw text. The string "s\"" starts at 10 and has length 5: two quotes, the s,
    // the backslash and the escaped quote. Member names arrive as kJsonKey, string values as
    // kJsonString.
    const std::string text = R"({"k": [1, "s\"", true, null, false, {}]})";
    Recorder r;
    EXPECT_EQ(json_scan(text.data(), static_cast<int32_t>(text.size()), record, &r), static_cast<int32_t>(text.size()));
    const std::vector<Token> expected = {
        {kJsonObjectStart, 0, 1}, {kJsonKey, 1, 3},        {kJsonColon, 4, 1},        {kJsonArrayStart, 6, 1},
        {kJsonNumber, 7, 1},      {kJsonComma, 8, 1},      {kJsonString, 10, 5},      {kJsonComma, 15, 1},
        {kJsonTrue, 17, 4},       {kJsonComma, 21, 1},     {kJsonNull, 23, 4},        {kJsonComma, 27, 1},
        {kJsonFalse, 29, 5},      {kJsonComma, 34, 1},     {kJsonObjectStart, 36, 1}, {kJsonObjectEnd, 37, 1},
        {kJsonArrayEnd, 38, 1},   {kJsonObjectEnd, 39, 1},
    };
    EXPECT_EQ(r.tokens, expected);
}

TEST(JsonScan, LoneScalarIsReportedOnce)
{
    const std::string text = "  42 ";
    Recorder r;
    EXPECT_EQ(json_scan(text.data(), 5, record, &r), 4);
    EXPECT_EQ(r.tokens, (std::vector<Token>{{kJsonNumber, 2, 2}}));
}

TEST(JsonScan, CallbackStopsTheWalkJustPastItsToken)
{
    const std::string text = R"({"a":[1,2]})";
    // The text has nine tokens. With a stop after 2, the last one is the key at offset 1 with
    // length 3, so the result must be 4.
    for (int stop = 1; stop <= 7; ++stop) {
        Recorder r;
        r.stop_after = stop;
        const int32_t result = json_scan(text.data(), static_cast<int32_t>(text.size()), record, &r);
        ASSERT_EQ(static_cast<int>(r.tokens.size()), stop);
        EXPECT_EQ(result, r.tokens.back().offset + r.tokens.back().length) << "stop after " << stop;
    }
    // The closing of the outermost bracket ends the walk whatever the callback says.
    Recorder all;
    all.stop_after = 100;
    EXPECT_EQ(json_scan(text.data(), static_cast<int32_t>(text.size()), record, &all), 11);
}

TEST(JsonScan, NoTokensAfterAnError)
{
    // The x is refused before it is reported, and the callback must not see the 2 behind it.
    const std::string text = "[1,x,2]";
    Recorder r;
    EXPECT_EQ(json_scan(text.data(), static_cast<int32_t>(text.size()), record, &r), kJsonInvalid);
    EXPECT_EQ(r.tokens.size(), 3u);  // [, 1 and the comma
}

TEST(JsonParseNumber, ValueAndCharactersTaken)
{
    // Parsing stops at the first character that does not fit. An exponent without digits is left
    // out ("1e" takes 1 character), but a point without digits on either side of a bare number
    // refuses it ("1." takes 0). Leading zeros, a plus sign and ".5" are accepted.
    const struct {
        const char* text;
        double value;
        int taken;
    } cases[] = {
        {"12.5e1x", 125.0, 6}, {"-0.25", -0.25, 5}, {"+3", 3.0, 2},  {"1E+2", 100.0, 4}, {"25e-2", 0.25, 5},
        {".5", 0.5, 2},        {"1.e2", 100.0, 4},  {"1e", 1.0, 1},  {"1.", 0.0, 0},     {"-x", 0.0, 0},
        {".", 0.0, 0},         {"", 0.0, 0},        {"007", 7.0, 3},
    };
    for (const auto& c : cases) {
        const char* end = nullptr;
        EXPECT_DOUBLE_EQ(json_parse_number(c.text, &end), c.value) << c.text;
        EXPECT_EQ(end - c.text, c.taken) << c.text;
    }
}

TEST(JsonParseNumber, HugeExponentsSaturate)
{
    // These exponents do not fit in 32 bits, so they must be limited while being read; a wrapped
    // value could turn a huge number into a small one.
    EXPECT_TRUE(std::isinf(json_parse_number("1e99999999999999", nullptr)));
    EXPECT_EQ(json_parse_number("1e-99999999999999", nullptr), 0.0);
    // Zero has to stay zero: multiplying it by an infinite power of ten would give NaN.
    EXPECT_EQ(json_parse_number("0e99999999999999", nullptr), 0.0);
}
