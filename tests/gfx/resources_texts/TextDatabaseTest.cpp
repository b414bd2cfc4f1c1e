// The text database linked into the program: the generated data against
// the table, the language switch and the kit's view of it.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <set>
#include <string>

#include "TextTable.h"
#include "kit/TypedText.h"
#include "kit/TypedTextDatabase.h"
#include "texts/TextData.h"
#include "texts/Texts.h"

namespace {

// Compares the text lookups linked into the program with the TSV table they should match, which is
// read once on first use and then shared. The current language is state kept in texts, outside the
// tests: a test sets it, then looks up wordings, fonts and alignments by text id. The fixture puts
// language 0 back after each test, so none depends on the one before it. The last test also
// installs the database in the kit, and has to take it out again before it ends.
const textgen::TextTable& table() {
    static const textgen::ReadResult read = textgen::read_text_table_file(QRT9_TEXTS_TSV);
    return read.table;
}

class TextDatabase : public ::testing::Test {
protected:
    // A test may end in language 3 or 7, and set_language changes state that outlives the fixture
    // object.
    void TearDown() override { texts::set_language(0); }
};

}  // namespace

TEST_F(TextDatabase, EveryLanguageGivesTheTableWordingFontAndAlignment) {
    // The loops below walk the table's rows, so a text missing from the table would go unnoticed
    // without this count.
    ASSERT_EQ(table().rows.size(), static_cast<size_t>(texts::text_count));
    for (int lang = 0; lang < texts::language_count; ++lang) {
        texts::set_language(lang);
        ASSERT_EQ(texts::current_language(), lang);
        for (const textgen::TextRow& row : table().rows) {
            const char16_t* text = texts::get_text(static_cast<uint16_t>(row.id));
            // Building a std::u16string from a null pointer is undefined, so the test stops here
            // first.
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(std::u16string(text), row.words[lang]) << "text " << row.id << " language " << lang;
            EXPECT_EQ(texts::get_font(static_cast<uint16_t>(row.id)), row.font) << row.id;
            EXPECT_EQ(static_cast<int>(texts::get_alignment(static_cast<uint16_t>(row.id))),
                      static_cast<int>(row.align))
                << row.id;
        }
    }
}

TEST_F(TextDatabase, ThePoolHoldsEachDistinctStringOnce) {
    std::set<std::u16string> distinct;
    // All languages go into one set, so a wording shared by two texts or two languages counts
    // once.
    for (const textgen::TextRow& row : table().rows) distinct.insert(row.words.begin(), row.words.end());
    EXPECT_EQ(texts::data::distinct_strings, distinct.size());
}

TEST_F(TextDatabase, LanguageNumbersOutsideTheRangeChangeNothing) {
    // Starting from 3 rather than 0 also exposes a setter that falls back to the first language on
    // a bad number.
    texts::set_language(3);
    for (int wrong : {8, 9, -1, 255}) {
        texts::set_language(wrong);
        EXPECT_EQ(texts::current_language(), 3) << wrong;
        EXPECT_EQ(std::u16string(texts::get_text(243)), u"DE") << wrong;
    }
}

TEST_F(TextDatabase, TheLanguageCodeTextFollowsTheLanguage) {
    const char16_t* codes[] = {u"EN", u"IT", u"FR", u"DE", u"CN", u"PT", u"ES", u"RU"};
    for (int lang = 0; lang < texts::language_count; ++lang) {
        texts::set_language(lang);
        EXPECT_EQ(std::u16string(texts::get_text(243)), codes[lang]) << lang;
        EXPECT_EQ(std::u16string(texts::get_text(11)), u"\u0002") << "text 11 is a bare wildcard, language " << lang;
    }
}

// The codes of the start options and file names are the languages' own code texts.
TEST_F(TextDatabase, LanguageNumbersAndCodesFollowTheTable) {
    for (int lang = 0; lang < texts::language_count; ++lang) {
        ASSERT_TRUE(texts::is_language(lang));
        ASSERT_NE(texts::language_code(lang), nullptr);
        std::u16string upper;
        // Upper-casing the code makes it comparable with text 243: "de" would become "DE".
        for (const char* c = texts::language_code(lang); *c; ++c) upper += char16_t(std::toupper(*c));
        texts::set_language(lang);
        EXPECT_EQ(upper, texts::get_text(243)) << lang;
    }
    for (int wrong : {-1, 8, 255, INT_MIN}) {
        EXPECT_FALSE(texts::is_language(wrong)) << wrong;
        EXPECT_EQ(texts::language_code(wrong), nullptr) << wrong;
    }
}

TEST_F(TextDatabase, SharedWordingsKeepTheirOwnFontAndAlignment) {
    // 3 and 172 read "ONLINE" but are drawn differently.
    EXPECT_EQ(std::u16string(texts::get_text(3)), std::u16string(texts::get_text(172)));
    EXPECT_EQ(texts::get_font(3), 5);
    EXPECT_EQ(texts::get_font(172), 0);
    EXPECT_EQ(texts::get_alignment(3), kit::Alignment::Right);
    EXPECT_EQ(texts::get_alignment(172), kit::Alignment::Left);
}

TEST_F(TextDatabase, UnknownIdsGiveNoText) {
    // Ids run from 0 to 389, so 390 is the first unknown one, and 0xFFFF is the largest a uint16_t
    // can hold.
    EXPECT_EQ(texts::get_text(390), nullptr);
    EXPECT_EQ(texts::get_text(0xFFFF), nullptr);
}

TEST_F(TextDatabase, TheKitSeesTheCurrentLanguageAndResolvesFontNumbers) {
    kit::TypedTextDatabase::install(&texts::typed_text_database());
    // The switch comes after the install, so the kit has to follow later language changes.
    texts::set_language(7);
    kit::TypedText code(243);
    ASSERT_TRUE(code.hasValidId());
    EXPECT_EQ(std::u16string(code.getText()), u"RU");
    EXPECT_FALSE(kit::TypedText(390).hasValidId());
    EXPECT_EQ(texts::typed_text_database().count(), 390);
    // Typed-text font index -> the provider's font number for that font.
    struct Case {
        uint16_t id;
        kit::FontId number;
    };
    // Where several numbers lead to one font, the lowest is expected. Numbers 12 and 18 both map
    // to index 8, and text 0 expects 12; likewise 19 is expected rather than 20, and 15 rather
    // than 21.
    const Case cases[] = {{0, 12}, {3, 5}, {35, 19}, {36, 15}, {69, 16}, {221, 10}, {6, 17}, {28, 0}};
    for (const Case& c : cases) EXPECT_EQ(kit::TypedText(c.id).getFontId(), c.number) << c.id;
    kit::TypedTextDatabase::install(nullptr);
}
