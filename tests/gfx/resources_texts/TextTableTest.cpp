// The text table source: its notation, the reader's errors and the rules
// that every table must keep, checked on the real table and on broken copies.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "TextTable.h"
#include "TextTableCheck.h"

using namespace textgen;

namespace {

// Follows the text table through its three stages: decode_wording turns one field's notation into
// UTF-16, the reader splits lines into rows and collects errors, and check_text_table judges the
// finished table as a whole. A row the reader rejects is left out of the table but leaves an error
// behind, so tests look at both results. Tests that break something work on a copy of the shared
// real table. Messages are matched by a fragment, which leaves the rest of their wording free to
// change.
const TextTable& real_table() {
    static const ReadResult read = read_text_table_file(QRT9_TEXTS_TSV);
    return read.table;
}

// The reference points into the table passed in, so edits through it change that table. Once an
// edit changes a row's id, the row can no longer be found under the old one.
TextRow& row_of(TextTable& table, int id) {
    for (TextRow& row : table.rows)
        if (row.id == id) return row;
    throw std::runtime_error("no row " + std::to_string(id));
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// Four fixed columns and eight languages make twelve fields. The language order is also the index
// into words: words[2] is fr and words[4] is cn.
const std::string kHeader = "id\tname\tfont\talign\ten\tit\tfr\tde\tcn\tpt\tes\tru\n";

}  // namespace

TEST(TextTable, TheRealTableIsSoundAndComplete) {
    ReadResult read = read_text_table_file(QRT9_TEXTS_TSV);
    // Read errors come first, since a rejected row would otherwise show up only as a wrong count.
    ASSERT_TRUE(read.errors.empty()) << joined(read.errors);
    EXPECT_EQ(read.table.rows.size(), static_cast<size_t>(kTextCount));
    std::vector<std::string> problems = check_text_table(read.table);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(TextTable, TheRussianLanguageNameUsesTheLatinP) {
    // A look-alike Cyrillic letter would need a glyph of its own in every font.
    TextTable copy = real_table();
    const std::u16string name = row_of(copy, 362).words[0];
    ASSERT_FALSE(name.empty());
    // The first six units end in the Latin P; the unit after them, at index 6, is the Cyrillic
    // U+0443.
    EXPECT_EQ(name.substr(0, 6), u"RU - P");
    EXPECT_EQ(name[6], u'\u0443');
}

TEST(TextTable, DecodesTheNotation) {
    struct Case {
        const char* field;
        std::u16string expected;
    };
    // In the C++ source "\\n" is a backslash and an n, which the decoder turns into a line break.
    // The pair <> becomes the wildcard U+0002 unless a backslash stands before it, and a < or > on
    // its own stays as it is.
    const Case cases[] = {
        {"a<>b", u"a\u0002b"},
        {"<>", u"\u0002"},
        {"FLUSH <>,\\nSAMPLE <>", u"FLUSH \u0002,\nSAMPLE \u0002"},
        {"back\\\\slash", u"back\\slash"},
        {"\\<>", u"<>"},
        {"<4 Bar", u"<4 Bar"},
        {">100", u">100"},
        {"µm(c)", u"\u00B5m(c)"},
        {"CN - 汉语", u"CN - \u6C49\u8BED"},
        {"", u""},
    };
    for (const Case& c : cases) {
        std::u16string out;
        std::string error;
        EXPECT_TRUE(decode_wording(c.field, out, error)) << c.field << ": " << error;
        EXPECT_EQ(out, c.expected) << c.field;
    }
}

TEST(TextTable, RejectsBrokenWordings) {
    struct Case {
        std::string field;
        const char* why;
    };
    // The control character case is written as two literals because "\x01b" would be read as one
    // longer hex escape. The byte-order mark is well-formed UTF-8, so it needs a rule of its own,
    // and the four-byte case would take two 16-bit units.
    const Case cases[] = {
        {"tab\\t", "unknown escape"},
        {"ends\\", "lone backslash"},
        {"\xC3", "malformed"},
        {"\xC0\xAF", "malformed"},       // overlong '/'
        {"\xED\xA0\x80", "malformed"},   // a surrogate written as UTF-8
        {"\xF0\x9F\x98\x80", "16-bit"},  // outside the 16-bit range
        {"a\x01"
         "b",
         "control"},
        {"\xEF\xBB\xBFtext", "byte-order"},
    };
    for (const Case& c : cases) {
        std::u16string out;
        std::string error;
        EXPECT_FALSE(decode_wording(c.field, out, error)) << c.why;
        // The reason is checked too, so a field refused on the wrong grounds still fails.
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST(TextTable, ReaderNamesTheLineOfEachBrokenRow) {
    const std::string good = "0\tport_waste\t8\tright\tWASTE\tW\tW\tW\tW\tW\tW\tW\n";
    struct Case {
        std::string row;
        const char* why;
    };
    // Each row has one fault, so exactly one error is expected. Fonts run from 0 to 13, which
    // makes 14 and -1 the nearest wrong values.
    const Case cases[] = {
        {"1\tb\t8\tright\tonly\tfour\n", "6 fields"},
        {"x\tb\t8\tright\ta\ta\ta\ta\ta\ta\ta\ta\n", "id 'x'"},
        {"1\tb\t14\tright\ta\ta\ta\ta\ta\ta\ta\ta\n", "font '14'"},
        {"1\tb\t-1\tright\ta\ta\ta\ta\ta\ta\ta\ta\n", "font '-1'"},
        {"1\tb\t0\tcenter\ta\ta\ta\ta\ta\ta\ta\ta\n", "alignment 'center'"},
        {"1\tb\t0\tleft\ta\ta\ta\ta\t\xFF\ta\ta\ta\n", "cn: malformed"},
        // The name becomes a C++ identifier: nothing else gets through.
        {"1\t\t0\tleft\ta\ta\ta\ta\ta\ta\ta\ta\n", "name ''"},
        {"1\t2nd\t0\tleft\ta\ta\ta\ta\ta\ta\ta\ta\n", "name '2nd'"},
        {"1\tStart\t0\tleft\ta\ta\ta\ta\ta\ta\ta\ta\n", "name 'Start'"},
        {"1\tstart-button\t0\tleft\ta\ta\ta\ta\ta\ta\ta\ta\n", "name 'start-button'"},
        {"1\tdouble__score\t0\tleft\ta\ta\ta\ta\ta\ta\ta\ta\n", "name 'double__score'"},
        {"1\ttrailing_\t0\tleft\ta\ta\ta\ta\ta\ta\ta\ta\n", "name 'trailing_'"},
    };
    for (const Case& c : cases) {
        std::istringstream in("# comment\n" + kHeader + good + c.row);
        ReadResult read = read_text_table(in, "t.tsv");
        ASSERT_EQ(read.errors.size(), 1u) << c.why << "\n" << joined(read.errors);
        EXPECT_NE(read.errors[0].find("t.tsv:4: "), std::string::npos) << read.errors[0];
        EXPECT_NE(read.errors[0].find(c.why), std::string::npos) << read.errors[0];
        EXPECT_EQ(read.table.rows.size(), 1u) << "the good row stays, the broken one is left out";
    }
}

TEST(TextTable, ReaderNeedsTheColumnLine) {
    // This column line lacks most of the languages although the row below it is full; the second
    // input has no column line at all.
    std::istringstream wrong("id\tname\tfont\talign\ten\tfr\n0\tw\t8\tright\ta\ta\ta\ta\ta\ta\ta\ta\n");
    EXPECT_FALSE(read_text_table(wrong, "t").errors.empty());
    std::istringstream empty("# only a comment\n");
    EXPECT_FALSE(read_text_table(empty, "t").errors.empty());
}

TEST(TextTableCheck, FindsEachBrokenRule) {
    ASSERT_EQ(real_table().rows.size(), static_cast<size_t>(kTextCount));
    struct Case {
        const char* name;
        std::function<void(TextTable&)> breakIt;
        const char* expected;
    };
    // An edit can break more than one rule: giving row 10 the id 9 duplicates 9 and also leaves 10
    // missing, and the latter is what is looked for.
    const Case cases[] = {
        {"a translation loses a wildcard", [](TextTable& t) { row_of(t, 5).words[2] = u"RINÇAGE \u0002"; },
         "text 5 (fr, line"},
        {"a translation gains a wildcard", [](TextTable& t) { row_of(t, 8).words[7] += u"\u0002"; },
         "2 wildcard(s), English has 1"},
        {"an id twice", [](TextTable& t) { row_of(t, 10).id = 9; }, "text 10: missing"},
        {"a name twice", [](TextTable& t) { row_of(t, 12).name = row_of(t, 9).name; },
         "text 12: name 'wifi_title' is already text 9's"},
        {"an id out of range", [](TextTable& t) { row_of(t, 389).id = 390; }, "id outside 0-389"},
        {"a number-only text translated", [](TextTable& t) { row_of(t, 36).words[3] = u"100 bis 200"; },
         "must read the same"},
        {"a bare wildcard decorated", [](TextTable& t) { row_of(t, 11).words[1] = u"\u0002 "; }, "text 11 (line"},
        {"a language name translated", [](TextTable& t) { row_of(t, 241).words[4] = u"CN - 中文"; }, "text 241 (line"},
        {"a wrong language code", [](TextTable& t) { row_of(t, 243).words[3] = u"EN"; }, "language code DE"},
        {"a number changed",
         [](TextTable& t) {
             std::u16string& w = row_of(t, 216).words[1];
             // If the wording no longer held "12", find would give npos and replace would throw,
             // so an outdated edit cannot pass as a broken rule.
             w.replace(w.find(u"12"), 2, u"13");
         },
         "text 216 (it, line"},
        {"a product word translated",
         [](TextTable& t) {
             std::u16string& w = row_of(t, 222).words[7];
             w.replace(w.find(u"QRT9"), 4, u"QRT");
         },
         "product word QRT9"},
        {"a translation left empty", [](TextTable& t) { row_of(t, 29).words[5].clear(); }, "text 29 (pt, line"},
        {"one more text left untranslated",
         [](TextTable& t) {
             TextRow& r = row_of(t, 3);
             // Copying the English wording into every language raises the number of texts that
             // read the same, which is checked as a total over the table.
             for (auto& w : r.words) w = r.words[0];
         },
         "205 texts read the same"},
        {"an English text with a second wildcard",
         [](TextTable& t) {
             // All eight wordings gain the wildcard, so the translations still agree with the
             // English and the total of one-wildcard texts has to give the change away.
             for (auto& w : row_of(t, 71).words) w += u"\u0002";
         },
         "95 English texts have one wildcard"},
        {"a font out of range", [](TextTable& t) { row_of(t, 0).font = 14; }, "font 14"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the edits from adding up.
        TextTable broken = real_table();
        c.breakIt(broken);
        std::vector<std::string> problems = check_text_table(broken);
        // The problems are searched as one string, because the expected one may stand anywhere
        // among several.
        std::string all = joined(problems);
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.name << ":\n" << all;
    }
}
