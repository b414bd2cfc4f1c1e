/*
 * Checks the JSON lookup functions against literal texts: finding a value by path, decoding a
 * string into a caller's buffer, and stepping through the elements of an array or object. The path
 * tests compare the type and the exact span of the value found. The string tests also pin down
 * what is left in the destination after a failure. The element tests drive json_next_element
 * through elements_of, which feeds the returned offset back in until it gets 0. Invalid text is
 * expected to give nothing, even when the part asked for comes before the error.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "JsonQuery.h"
#include "JsonScan.h"

namespace {

int32_t size_of(const std::string& s) { return static_cast<int32_t>(s.size()); }

}  // namespace

TEST(JsonLookup, TypesAndSpans)
{
    const std::string one = R"({"a":1})";
    const std::string list = R"({"a":[10,20,30]})";
    const std::string twice = R"({"a":{"x":1},"a":{"y":2}})";
    // Two ways to read a dot in a path: "$.a\\.b" escapes it and finds the member named a.b (5),
    // while "$.a.b" goes into member a and then b (6).
    const std::string dotted = R"({"a.b":5,"a":{"b":6}})";
    const std::string deep = R"({"r":{"w":{"s":"ok","n":null}},"t":true,"f":false})";
    const std::string empty_then = R"({"a":[],"b":[5]})";
    const std::string mixed = R"([1,{"x":2},[3,[4,5]]])";
    const std::string siblings = R"({"a":1,"b":{"c":2}})";
    // The rows hold references to the strings above, so those strings must outlive the table. A
    // type of 0 with a null span marks a path that must find nothing.
    const struct {
        const std::string& text;
        const char* path;
        int type;
        const char* span;
    } cases[] = {
        {one, "$", kJsonObjectStart, R"({"a":1})"},
        {one, "$.a", kJsonNumber, "1"},
        {one, "$.b", 0, nullptr},
        {one, "a", 0, nullptr},  // no leading $
        {one, ".a", 0, nullptr},
        {one, "$.a.b", 0, nullptr},  // through a scalar
        {list, "$.a[0]", kJsonNumber, "10"},
        {list, "$.a[1]", kJsonNumber, "20"},
        {list, "$.a[2]", kJsonNumber, "30"},
        {list, "$.a[3]", 0, nullptr},
        {list, "$.a[-1]", 0, nullptr},
        {list, "$.a", kJsonArrayStart, "[10,20,30]"},
        {list, "$.a[", 0, nullptr},  // malformed paths
        {list, "$.a[x]", 0, nullptr},
        {list, "$.a[1", 0, nullptr},
        {list, "$a", 0, nullptr},
        {twice, "$.a.y", 0, nullptr},  // only the first of two equal keys is followed
        {twice, "$.a.x", kJsonNumber, "1"},
        {twice, "$.a", kJsonObjectStart, R"({"x":1})"},
        {dotted, "$.a\\.b", kJsonNumber, "5"},
        {dotted, "$.a.b", kJsonNumber, "6"},
        {deep, "$.r.w.s", kJsonString, R"("ok")"},
        {deep, "$.r.w.n", kJsonNull, "null"},
        {deep, "$.t", kJsonTrue, "true"},
        {deep, "$.f", kJsonFalse, "false"},
        {deep, "$.r.s", 0, nullptr},
        {empty_then, "$.a[0]", 0, nullptr},  // must not run on into the next member
        {mixed, "$[0].x", 0, nullptr},
        {mixed, "$[1].x", kJsonNumber, "2"},
        {mixed, "$[2][1][0]", kJsonNumber, "4"},
        {mixed, "$[2][1]", kJsonArrayStart, "[4,5]"},
        {mixed, "$.x", 0, nullptr},
        {siblings, "$.a.c", 0, nullptr},
        {siblings, "$.b.c", kJsonNumber, "2"},
    };
    for (const auto& c : cases) {
        const char* value = nullptr;
        // No span can have a length of -7, so finding it unchanged after a miss proves that the
        // output was not written.
        int32_t length = -7;
        EXPECT_EQ(json_lookup(c.text.data(), size_of(c.text), c.path, &value, &length), c.type)
            << c.text << " " << c.path;
        if (c.span != nullptr) {
            // The span points into the searched text and has no terminator of its own, so the
            // string is built from pointer and length. String values keep their quotes here:
            // "$.r.w.s" gives "ok" with both quote marks.
            EXPECT_EQ(std::string(value, length), c.span) << c.path;
        } else {
            EXPECT_EQ(value, nullptr) << "outputs written on a miss: " << c.path;
            EXPECT_EQ(length, -7);
        }
    }
}

TEST(JsonLookup, InvalidTextGivesNothing)
{
    // One object plus 21 arrays make 22 levels, more than the 20 that json_scan accepts.
    const std::string too_deep = "{\"a\":" + std::string(21, '[') + std::string(21, ']') + "}";
    // In {"a":1 and {"a":1,"b":} the member a is complete before the error. The lookup must still
    // return 0, so a match cannot be reported until the rest of the text has been checked.
    const std::string texts[] = {R"({"a" 1})", "[[[", R"({"b":1,"a")", R"({"a":1)", R"({"a":1,"b":})", too_deep};
    for (const std::string& text : texts) {
        EXPECT_EQ(json_lookup(text.data(), size_of(text), "$.a", nullptr, nullptr), 0) << text;
        EXPECT_EQ(json_lookup(text.data(), size_of(text), "$", nullptr, nullptr), 0) << text;
    }
}

TEST(JsonReadString, DecodingAndItsFailures)
{
    const struct {
        const char* value;  // the JSON string token
        int32_t result;
        const char* decoded;
    } cases[] = {
        {R"("caf\u00e9")", 4, "caf\xE9"},
        {R"("caf\u00E9")", 4, "caf\xE9"},
        {R"("\u0041\u007a")", 2, "Az"},
        {R"("a\nb\"c\\d\te\rf\bg\fh")", 15, "a\nb\"c\\d\te\rf\bg\fh"},
        {R"("")", 0, ""},
        {R"("\u20ac")", -1, nullptr},  // only 00XY is supported
        {R"("\/")", -1, nullptr},      // an escaped slash is not
        {R"("\x")", -1, nullptr},
        {R"("\u00zz")", -1, nullptr},
        {R"("\u00e")", -1, nullptr},  // does not fit before the closing quote
        {"\"raw\x01\xff\"", 5, "raw\x01\xff"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("{\"s\":") + c.value + "}";
        char destination[32];
        // The fill shows two things: a failed read must leave the first X in place, and a good
        // read must write its own terminator, because the strlen below would otherwise run on into
        // the X bytes.
        std::memset(destination, 'X', sizeof destination);
        EXPECT_EQ(json_read_string(text.data(), size_of(text), "$.s", destination, sizeof destination), c.result)
            << c.value;
        if (c.decoded != nullptr) {
            EXPECT_EQ(std::string(destination, std::strlen(destination)), c.decoded) << c.value;
        } else {
            EXPECT_EQ(destination[0], 'X') << "destination touched by a failed read of " << c.value;
        }
    }
}

TEST(JsonReadString, DestinationSizeRuleLeavesAFailedFieldAlone)
{
    const std::string text = R"({"s":"abcde","n":5,"t":true})";
    // The size has to cover the terminator: "abcde" needs 6, so 5 already fails instead of cutting
    // the text short. The rows with size 32 fail for another reason: the value is no string, the
    // member is missing, or the path lacks its $.
    const struct {
        const char* path;
        int32_t size;
        int32_t result;
    } cases[] = {
        {"$.s", 6, 5},   {"$.s", 5, -1},  {"$.s", 1, -1},        {"$.s", 0, -1},
        {"$.n", 32, -1}, {"$.t", 32, -1}, {"$.missing", 32, -1}, {"s", 32, -1},
    };
    for (const auto& c : cases) {
        char destination[8] = "old";
        EXPECT_EQ(json_read_string(text.data(), size_of(text), c.path, destination, c.size), c.result)
            << c.path << " into " << c.size;
        EXPECT_STREQ(destination, c.result < 0 ? "old" : "abcde");
    }
}

namespace {

// One step of the walk. In an array key_offset carries the element's index and key_length is 0. In
// an object they give the position and length of the key in the text, quotes included.
struct Element {
    int32_t key_offset;
    int32_t key_length;
    std::string value;
    int type;
    bool operator==(const Element&) const = default;
};

// Lets the test library print readable elements when a comparison of two vectors fails.
std::ostream& operator<<(std::ostream& os, const Element& e)
{
    return os << "{" << e.key_offset << "," << e.key_length << "," << e.value << "," << e.type << "}";
}

// Collects the whole walk. The start offset is 0, and each result becomes the next start, with 0
// as the end mark. The guard ends the loop after 100 steps should the function stop advancing.
std::vector<Element> elements_of(const std::string& text)
{
    std::vector<Element> out;
    int32_t offset = 0;
    for (int guard = 0; guard < 100; ++guard) {
        Element e{};
        int32_t value_offset = 0;
        int32_t value_length = 0;
        const int32_t next = json_next_element(text.data(), size_of(text), offset, &e.key_offset, &e.key_length,
                                               &value_offset, &value_length, &e.type);
        if (next == 0) {
            break;
        }
        EXPECT_GT(next, offset);
        // Value offsets count from the start of the text, not from the offset passed in, so they
        // can be used on the whole string directly.
        e.value = text.substr(value_offset, value_length);
        out.push_back(e);
        offset = next;
    }
    return out;
}

}  // namespace

TEST(JsonNextElement, WalksArraysAndObjects)
{
    // Spaces around values and the comma before the closing bracket must not add elements or widen
    // a span. Nested containers come back as one element with their full text.
    EXPECT_EQ(elements_of(R"([1, "a",{"b":[2]} ,[3,4],true,])"),
              (std::vector<Element>{{0, 0, "1", kJsonNumber},
                                    {1, 0, R"("a")", kJsonString},
                                    {2, 0, R"({"b":[2]})", kJsonObjectStart},
                                    {3, 0, "[3,4]", kJsonArrayStart},
                                    {4, 0, "true", kJsonTrue}}));
    // Key positions traced: "a" with quotes fills 1 to 3, "bb" starts at 8 after the comma and the
    // space and is 4 long, and "d" starts at 21, behind the nested object that ends at 19.
    const std::string object = R"({"a":1, "bb":{"c":2},"d":null})";
    EXPECT_EQ(elements_of(object),
              (std::vector<Element>{
                  {1, 3, "1", kJsonNumber}, {8, 4, R"({"c":2})", kJsonObjectStart}, {21, 3, "null", kJsonNull}}));
    // Empty containers, scalars and broken texts all end the walk at the first call. "[1,x,2]"
    // yields nothing, not even its valid first element.
    for (const char* none : {"[]", "{}", "5", "\"s\"", "[", "x", "[1,", "[[1]", "[1,x,2]"}) {
        EXPECT_TRUE(elements_of(none).empty()) << none;
    }
}

TEST(JsonNextElement, OutputsMayBeAbsent)
{
    // The returned offset lies just past the value: 2 after the 7 and 4 after the 8. From 4 only
    // the closing bracket is left, hence 0.
    const std::string text = "[7,8]";
    EXPECT_EQ(json_next_element(text.data(), 5, 0, nullptr, nullptr, nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(json_next_element(text.data(), 5, 2, nullptr, nullptr, nullptr, nullptr, nullptr), 4);
    EXPECT_EQ(json_next_element(text.data(), 5, 4, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}
