// The label a result keeps: UTF-8 in its 32-byte field, read back as typed.
#include <gtest/gtest.h>

#include <string>

#include "model/ResultLabel.h"

namespace {

std::u16string round_trip(const std::u16string& typed, ResultLabelBytes& bytes)
{
    store_result_label(bytes, typed.c_str(), typed.size() + 1);
    char16_t back[40] = {};
    read_result_label(back, 40, bytes);
    return back;
}

}  // namespace

TEST(ResultLabel, LabelsInAnyScriptReadBackAsTyped)
{
    struct Case {
        std::u16string typed;
        std::u16string read;  // what fits in 31 bytes, cut before a character
        std::size_t bytes;
    };
    const Case cases[] = {
        {u"TANK 7", u"TANK 7", 6},
        {u"Бак 7", u"Бак 7", 8},
        {u"Ölbehälter", u"Ölbehälter", 12},
        {u"液压油箱", u"液压油箱", 12},
        // 31 ASCII characters fill the field exactly.
        {u"0123456789012345678901234567890", u"0123456789012345678901234567890", 31},
        // 16 Cyrillic letters need 32 bytes: the 16th is left out whole.
        {u"АБВГДЕЖЗИЙКЛМНОП", u"АБВГДЕЖЗИЙКЛМНО", 30},
        // Eleven CJK characters need 33 bytes: ten fit.
        {u"一二三四五六七八九十百", u"一二三四五六七八九十", 30},
        // A character outside the basic plane (a surrogate pair) survives.
        {u"A\U0001F600B", u"A\U0001F600B", 6},
        // A lone surrogate is not a character.
        {std::u16string(u"A") + char16_t(0xD800) + u"B", u"A\uFFFDB", 5},
    };
    for (const Case& c : cases) {
        ResultLabelBytes bytes;
        bytes.fill('x');
        EXPECT_EQ(round_trip(c.typed, bytes), c.read);
        EXPECT_EQ(std::string(bytes.data()).size(), c.bytes);
        for (std::size_t i = c.bytes; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], '\0') << i;
    }
}

TEST(ResultLabel, MalformedBytesReadAsReplacementAndStopAtTheField)
{
    ResultLabelBytes bytes{};
    const std::string stored = "A\xD0"
                               "B\xFF\xE4\xB8";  // cut sequence, invalid byte, cut at the end
    std::copy(stored.begin(), stored.end(), bytes.begin());
    char16_t back[40] = {};
    read_result_label(back, 40, bytes);
    EXPECT_EQ(std::u16string(back), u"A\uFFFDB\uFFFD\uFFFD");

    // A field without a terminator reads 32 bytes and no further.
    bytes.fill('Z');
    EXPECT_EQ(read_result_label(back, 40, bytes), 32u);

    // The reader's own buffer limits the copy.
    EXPECT_EQ(read_result_label(back, 4, bytes), 3u);
    EXPECT_EQ(std::u16string(back), u"ZZZ");
}
