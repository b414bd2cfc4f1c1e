// The generated text data: a pool that holds each distinct string once and
// gives every text id its own entry.
#include <gtest/gtest.h>

#include <set>

#include "TextPool.h"
#include "TextTable.h"

using namespace textgen;

namespace {

// Builds the string pool in memory and checks that each text's offset, font and alignment lead
// back to its table row, and that each font's character set is complete and no larger than needed.
// The real table is parsed once and handed out as const, so a test that edits wordings takes a
// copy, changes it through row_of and builds a new pool from it.
const TextTable& real_table() {
    static const ReadResult read = read_text_table_file(QRT9_TEXTS_TSV);
    return read.table;
}

// The offset counts 16-bit units, and the string runs up to the next zero unit.
std::u16string string_at(const TextPool& pool, uint32_t offset) { return std::u16string(pool.units.c_str() + offset); }

TextRow& row_of(TextTable& table, int id) {
    for (TextRow& row : table.rows)
        if (row.id == id) return row;
    // A reference cannot say "not found", so a missing id ends the test with an exception.
    throw std::runtime_error("no row " + std::to_string(id));
}

}  // namespace

TEST(TextPool, EveryTextFindsItsWordingAndEachStringIsStoredOnce) {
    const TextTable& table = real_table();
    ASSERT_EQ(table.rows.size(), static_cast<size_t>(kTextCount));
    TextPool pool = build_text_pool(table);

    std::set<std::u16string> distinct;
    for (const TextRow& row : table.rows) {
        EXPECT_EQ(pool.typed[row.id][0], row.font) << row.id;
        EXPECT_EQ(pool.typed[row.id][1], static_cast<uint8_t>(row.align)) << row.id;
        for (int lang = 0; lang < kLanguageCount; ++lang) {
            distinct.insert(row.words[lang]);
            // Checked before string_at, which would read outside the pool with an offset past its
            // end.
            ASSERT_LT(pool.index[lang][row.id], pool.units.size());
            EXPECT_EQ(string_at(pool, pool.index[lang][row.id]), row.words[lang]) << row.id << " " << lang;
        }
    }
    EXPECT_EQ(pool.distinct_strings, distinct.size());
    size_t terminators = 0;
    // As many zeros as distinct strings means one terminator each, with no string stored twice or
    // left over.
    for (char16_t c : pool.units) terminators += (c == 0);
    EXPECT_EQ(terminators, distinct.size());
    EXPECT_EQ(pool.units.back(), u'\0');
}

TEST(TextPool, TextsSharingAWordingStayTextsOfTheirOwn) {
    TextTable table = real_table();
    ASSERT_EQ(row_of(table, 169).words[0], u"Manual Flush");
    ASSERT_EQ(row_of(table, 386).words[0], u"Manual Flush");
    TextPool shared = build_text_pool(table);
    EXPECT_EQ(shared.index[0][169], shared.index[0][386]) << "one wording, stored once";

    // Just language 0 of text 170 changes, so 169 and 386 must keep their wording, and so must 170
    // in language 3.
    row_of(table, 170).words[0] = u"Flush by Hand";
    TextPool changed = build_text_pool(table);
    EXPECT_EQ(string_at(changed, changed.index[0][170]), u"Flush by Hand");
    EXPECT_EQ(string_at(changed, changed.index[0][169]), u"Manual Flush");
    EXPECT_EQ(string_at(changed, changed.index[0][386]), u"Manual Flush");
    EXPECT_EQ(string_at(changed, changed.index[3][170]), row_of(table, 170).words[3]) << "other languages untouched";
}

TEST(TextPool, FontCharactersLeaveOutWhatIsNeverDrawn) {
    TextTable table;
    TextRow a;
    a.id = 0;
    a.font = 3;
    for (auto& w : a.words) w = u"A\u0002\nB";
    // Language 4 alone brings in U+6C49, while the other wordings give A and B and lose the
    // wildcard and the line break. Text b then overwrites all its copied wordings, so font 5 needs
    // nothing but C.
    a.words[4] = u"汉";
    TextRow b = a;
    b.id = 1;
    b.font = 5;
    for (auto& w : b.words) w = u"C";
    table.rows = {a, b};
    auto chars = font_characters(table);
    EXPECT_EQ(chars[3], (std::set<char16_t>{u'A', u'B', u'\u6C49'}));
    EXPECT_EQ(chars[5], (std::set<char16_t>{u'C'}));
}

TEST(TextPool, TheProductWordFontNeedsOnlyTheProductWords) {
    // Font 11 holds just the letters and digits of QRT9 and WRD6.
    auto chars = font_characters(real_table());
    // R occurs in both words, so their eight characters make a set of seven.
    EXPECT_EQ(chars[11], (std::set<char16_t>{u'Q', u'R', u'T', u'9', u'W', u'D', u'6'}));
}
