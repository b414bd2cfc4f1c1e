/*
 * Checks the JSON element walk against json_next_element, which serves as the reference: both
 * collect their elements into the same Element list, and the lists must be equal for valid, empty
 * and malformed texts. Further tests enter nested containers, compare keys in their raw form and
 * decode string tokens. Offsets are byte positions in the text that was passed in, so that text
 * must outlive the walk.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "JsonElementWalk.h"
#include "JsonQuery.h"
#include "JsonScan.h"

namespace {

int32_t size_of(const std::string& s) { return static_cast<int32_t>(s.size()); }

struct Element {
    int32_t key_offset;
    int32_t key_length;
    std::string value;
    int type;
    bool operator==(const Element&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Element& e)
{
    return os << "{" << e.key_offset << "," << e.key_length << "," << e.value << "," << e.type << "}";
}

// Ignores the result of json_walk_begin on purpose of the comparison: after a failed begin the
// walk must yield no elements, just as stepping does.
std::vector<Element> walked(const std::string& text)
{
    std::vector<Element> out;
    JsonElementWalk walk{};
    json_walk_begin(walk, text.data(), size_of(text));
    JsonElement e{};
    while (json_walk_next(walk, e)) {
        out.push_back({e.key_offset, e.key_length, text.substr(e.value_offset, e.value_length), e.value_type});
    }
    return out;
}

// Feeds the offset returned by each call into the next one, starting at 0; a returned 0 means that
// there is no further element. The guard ends the loop after 100 calls should the offset never
// return to 0.
std::vector<Element> stepped(const std::string& text)
{
    std::vector<Element> out;
    int32_t offset = 0;
    for (int guard = 0; guard < 100; ++guard) {
        Element e{};
        int32_t value_offset = 0;
        int32_t value_length = 0;
        offset = json_next_element(text.data(), size_of(text), offset, &e.key_offset, &e.key_length, &value_offset,
                                   &value_length, &e.type);
        if (offset == 0) {
            break;
        }
        e.value = text.substr(value_offset, value_length);
        out.push_back(e);
    }
    return out;
}

}  // namespace

TEST(JsonElementWalk, TakesTheSameElementsAsSteppingFromTheStart)
{
    // Nesting of 20 levels is accepted and 21 is not: too_deep opens 1 + 20 brackets, deepest 1 +
    // 19. The latter also has a second element, 1, after the nested one.
    const std::string too_deep = "[" + std::string(20, '[') + std::string(20, ']') + "]";
    const std::string deepest = "[" + std::string(19, '[') + std::string(19, ']') + ",1]";
    const std::string texts[] = {
        R"([1, "a",{"b":[2]} ,[3,4],true,])",
        R"({"a":1, "bb":{"c":2},"d":null})",
        " \n[ 1 ,\t2\r, \"x\\\"]\" , -3.5e2 , false ] trailing text",
        R"( { "k\"ey" : [ {} , [] ] , "" : "" , } )",
        R"([{"ssid":"a"},{"ssid":"b"}])",
        deepest,
        // No elements: empty, no container, invalid or too deep anywhere.
        "[]",
        "{}",
        "[ ]",
        "5",
        "\"s\"",
        "",
        "   ",
        "[",
        "x",
        "[1,",
        "[[1]",
        "[1,x,2]",
        "[1,2,3,{\"a\":}]",
        R"({"a":1,"b":2,"c"})",
        too_deep,
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(walked(text), stepped(text)) << text;
    }
    // A fixed count, since the comparison above would also hold if both ways found nothing.
    EXPECT_EQ(walked(deepest).size(), 2u);
    const struct {
        std::string text;
        bool begins;
    } begins[] = {{"[]", true}, {" {} x", true}, {"5", false}, {"", false}, {"[1,x]", false}, {too_deep, false}};
    // An empty container begins although it has no elements, and text after the container is
    // ignored. "[1,x]" fails at once, so the error is found before the first element is handed
    // out.
    for (const auto& c : begins) {
        JsonElementWalk walk{};
        EXPECT_EQ(json_walk_begin(walk, c.text.data(), size_of(c.text)), c.begins) << c.text;
    }
    // Key offsets and lengths include the quotes and count raw bytes: the first key starts at 3
    // and takes 7 bytes, with the backslash counted. The key at 27 is empty, hence length 2.
    EXPECT_EQ(walked(R"( { "k\"ey" : [ {} , [] ] , "" : "" , } )"),
              (std::vector<Element>{{3, 7, "[ {} , [] ]", kJsonArrayStart}, {27, 2, R"("")", kJsonString}}));
}

TEST(JsonElementWalk, EntersContainersAndComparesRawKeys)
{
    const std::string text = R"({"a":[7, {"b" : "x"}], "c\"d":5, "n":null})";
    JsonElementWalk root{};
    ASSERT_TRUE(json_walk_begin(root, text.data(), size_of(text)));
    JsonElement a{};
    ASSERT_TRUE(json_walk_next(root, a));
    // The whole key must match: neither a longer name nor an empty one will do.
    EXPECT_TRUE(json_key_is(root, a, "a"));
    EXPECT_FALSE(json_key_is(root, a, "ab"));
    EXPECT_FALSE(json_key_is(root, a, ""));

    JsonElementWalk list{};
    // The nested walk keeps its own position, so root can go on to its second element further down
    // after list and inner have been used.
    ASSERT_TRUE(json_walk_enter(root, a, list));
    EXPECT_TRUE(list.is_array);
    JsonElement seven{};
    JsonElement object{};
    JsonElement none{};
    ASSERT_TRUE(json_walk_next(list, seven));
    ASSERT_TRUE(json_walk_next(list, object));
    EXPECT_FALSE(json_walk_next(list, none));
    EXPECT_FALSE(json_walk_next(list, none));  // stays over
    EXPECT_EQ(std::string(list.text + seven.value_offset, seven.value_length), "7");
    EXPECT_FALSE(json_key_is(list, seven, "7"));  // array elements have no key

    JsonElementWalk inner{};
    ASSERT_TRUE(json_walk_enter(list, object, inner));
    JsonElement b{};
    ASSERT_TRUE(json_walk_next(inner, b));
    EXPECT_TRUE(json_key_is(inner, b, "b"));
    EXPECT_EQ(std::string(inner.text + b.value_offset, b.value_length), "\"x\"");
    // A number cannot be entered, and the walk passed in yields nothing afterwards.
    EXPECT_FALSE(json_walk_enter(list, seven, inner));
    EXPECT_FALSE(json_walk_next(inner, none));

    JsonElement escaped{};
    ASSERT_TRUE(json_walk_next(root, escaped));
    EXPECT_TRUE(json_key_is(root, escaped, "c\\\"d"));  // keys compare undecoded
    EXPECT_FALSE(json_key_is(root, escaped, "c\"d"));
}

TEST(JsonDecodeString, DecodesAFoundToken)
{
    const struct {
        std::string token;
        int32_t size;
        int32_t result;
        const char* decoded;
    } cases[] = {
        {R"("a\tb")", 8, 3, "a\tb"}, {R"("a\tb")", 3, -1, nullptr}, {R"("\/")", 8, -1, nullptr},
        {R"("")", 1, 0, ""},         {"\"", 8, -1, nullptr},
    };
    // The size must leave room for the terminator: "a\tb" decodes to 3 characters and fails with 3
    // bytes, while the empty string fits into 1. On failure the destination keeps "old".
    for (const auto& c : cases) {
        char destination[8] = "old";
        EXPECT_EQ(json_decode_string(c.token.data(), size_of(c.token), destination, c.size), c.result) << c.token;
        EXPECT_STREQ(destination, c.decoded != nullptr ? c.decoded : "old") << c.token;
    }
}
