// The translators' kit: XLIFF out and back, the checks of an import on the
// real table and fonts, the table's column written back byte for byte, and
// the pseudo-language.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ImportCheck.h"
#include "KitExport.h"
#include "Languages.h"
#include "PseudoLanguage.h"
#include "TableColumn.h"
#include "TextTableCheck.h"
#include "Typefaces.h"
#include "Xliff.h"
#include "kit/TextLayout.h"
#include "resources/fonts/InstrumentFonts.h"

using namespace translation_kit;

namespace {

// Index of German both in kLanguages and in a row's words; index 0 is English, which the exports
// take as their source.
constexpr int kGerman = 3;

const kit::FontData* font_of(int index) { return qrt9::font_of_index(index); }

// Read in binary mode, so line ends reach the byte comparisons as they stand in the file. A file
// that cannot be opened gives an empty string here, not an error.
std::string table_text()
{
    std::ifstream in(QRT9_TEXTS_TSV, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const textgen::TextTable& table()
{
    static const textgen::TextTable t = [] {
        std::istringstream in(table_text());
        return textgen::read_text_table(in, "texts.tsv").table;
    }();
    return t;
}

const textgen::TextRow& row(int id)
{
    for (const textgen::TextRow& r : table().rows) {
        if (r.id == id) return r;
    }
    throw std::runtime_error("no text " + std::to_string(id));
}

const Typefaces& typefaces()
{
    static const Typefaces faces(QRT9_FONT_FACES);
    return faces;
}

int width_of(int font, const std::u16string& text)
{
    return kit::measureText(*font_of(font), kit::TextIterator(text.c_str())).width;
}

// The settings screen's test type box (text 178, font 0, left), exactly 30
// pixels narrower than "ONLINE-DAUERTEST".
Sightings test_type_box()
{
    Sightings s;
    // Taken from the measured text rather than written as a number, so the 30 px expected in the
    // too-wide case still hold when the font's widths change.
    const int width = width_of(0, u"ONLINE-DAUERTEST") - 30;
    Sighting seen;
    seen.state = "20-settings";
    seen.language = kGerman;
    seen.id = 178;
    seen.area = kit::Rect(250, 185, int16_t(width), 32);
    seen.box = seen.area;
    seen.shown = row(178).words[kGerman];
    s[178].push_back(seen);
    return s;
}

// Gathers what check_import asks for: whether a typeface has a character, the font to measure
// with, and the boxes. The context holds the address of `sightings`, not a copy.
ImportContext context(const Sightings& sightings)
{
    ImportContext c;
    c.typeface_has = [](int font, char16_t ch) { return typefaces().has(font, ch); };
    c.font_of = font_of;
    c.sightings = &sightings;
    return c;
}

XliffFile german() { return language_file(table(), kGerman, Sightings{}, font_of); }

// Ids are decimal text in the file, hence the conversion. The first match comes back by reference,
// for editing in place; once a case changes an id, the old one no longer finds the unit.
XliffUnit& unit(XliffFile& f, int id)
{
    for (XliffUnit& u : f.units) {
        if (u.id == std::to_string(id)) return u;
    }
    throw std::runtime_error("no unit " + std::to_string(id));
}

}  // namespace

TEST(Xliff, WordingsComeBackWithTheirPlaceholdersAndSpecialCharacters)
{
    XliffFile f;
    f.target_language = "de";
    XliffUnit u;
    u.id = "5";
    u.resname = "main_flush_sample_volumes";
    // \x02 is a wildcard. The literal <x> looks like the element that wildcards are written as, so
    // it comes back as text only if the writer escapes it.
    u.source = u"FLUSH \x02,\nSAMPLE \x02 & <x> \"a\" <\x02";
    u.target = u"\x02SPÜLEN\n\nПРОБА 冲洗 \x02";
    u.has_target = true;
    u.state = "translated";
    u.note = "Font 6 & <more>";
    f.units.push_back(u);
    const std::string text = write_xliff(f);
    EXPECT_NE(text.find("<x id=\"w1\" ctype=\"x-wildcard\" equiv-text=\"{1}\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("ctype=\"lb\""), std::string::npos) << text;
    const XliffRead read = read_xliff(text);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.file.units.size(), 1u);
    const XliffUnit& back = read.file.units[0];
    EXPECT_EQ(back.source, u.source);
    EXPECT_EQ(back.target, u.target);
    EXPECT_EQ(back.resname, u.resname);
    EXPECT_EQ(back.state, "translated");
    EXPECT_EQ(back.error, "");
}

// Each language is exported, imported unedited and put back into the table's text, which must not
// change. The loop starts at 1 because 0 is English, and an import refuses a file for English.
TEST(Import, UnchangedExportsLeaveTheTableByteForByte)
{
    const std::string tsv = table_text();
    const Sightings none;
    for (int language = 1; language < kLanguageCount; ++language) {
        const std::string xliff = write_xliff(language_file(table(), language, none, font_of));
        const ImportResult r = check_import(xliff, table(), context(none));
        ASSERT_TRUE(r.problems.empty()) << kLanguages[language].code << ": " << describe(r.problems[0]);
        EXPECT_EQ(r.language, language);
        // A fixed count, to be changed along with the number of exported texts. The id 390 is also
        // the unknown one in EachBrokenUnitIsRefusedNamingIt, so a text with that id would break
        // that case.
        EXPECT_EQ(r.wordings.size(), 390u);
        EXPECT_EQ(with_language_column(tsv, language, r.wordings), tsv) << kLanguages[language].code;
    }
}

TEST(Import, AChangedWordingThatFitsChangesOnlyItsField)
{
    const Sightings boxes = test_type_box();
    XliffFile f = german();
    unit(f, 178).target = u"ONLINE-DAUER";              // narrower than the box
    unit(f, 6).target = u"Zeile eins\n\"Zwei\" \\ <>";  // the notation's special characters
    const ImportResult r = check_import(write_xliff(f), table(), context(boxes));
    ASSERT_TRUE(r.problems.empty()) << describe(r.problems[0]);
    const std::string tsv = table_text();
    const std::string changed = with_language_column(tsv, kGerman, r.wordings);
    std::istringstream in(changed);
    const textgen::ReadResult back = textgen::read_text_table(in, "changed");
    ASSERT_TRUE(back.errors.empty());
    for (const textgen::TextRow& b : back.table.rows) {
        const textgen::TextRow& before = row(b.id);
        for (int l = 0; l < kLanguageCount; ++l) {
            if (l == kGerman && b.id == 178) EXPECT_EQ(b.words[l], u"ONLINE-DAUER");
            else if (l == kGerman && b.id == 6) EXPECT_EQ(b.words[l], u"Zeile eins\n\"Zwei\" \\ <>");
            else EXPECT_EQ(b.words[l], before.words[l]) << b.id << " " << l;
        }
    }
    // Only those two lines of the file differ.
    std::istringstream a(tsv), c(changed);
    std::string la, lc;
    // The line break in text 6 has to be stored in the table's notation, within the row's own
    // line. Written raw it would split the row and shift the lines after it, and more than 2 would
    // differ.
    int differing = 0;
    while (std::getline(a, la) && std::getline(c, lc)) differing += la != lc;
    EXPECT_EQ(differing, 2);
}

// One unit of a good export is broken at a time, and exactly one problem must come back: a mistake
// may not set off a second message from another check.
TEST(Import, EachBrokenUnitIsRefusedNamingIt)
{
    // `edit` is a plain function pointer, so the lambdas below cannot capture; they reach their
    // unit through unit(). `unit` is built from the id and name in the edited file, and `message`
    // is a part of the description.
    struct Case {
        const char* what;
        void (*edit)(XliffFile&);
        const char* unit;
        const char* message;
    };
    // Text 14 has one wildcard in English, so 0 and 2 are both refused. Id and name must match as
    // a pair: changing either gives "an unknown id". "ONLINE-DAUERTEST" is 30 px too wide because
    // test_type_box is its measured width less 30. "ONLINE 2" brings in a digit, which shows that
    // the table's own rules apply to imported wordings too.
    const Case cases[] = {
        {"a lost wildcard", [](XliffFile& f) { unit(f, 14).target = u"Netz:"; }, "unit 14 (wifi_network)",
         "has 0 wildcard(s), the English 1"},
        {"an extra wildcard", [](XliffFile& f) { unit(f, 14).target = u"Netz: \x02 \x02"; }, "unit 14 (wifi_network)",
         "has 2 wildcard(s), the English 1"},
        {"an unknown id", [](XliffFile& f) { unit(f, 12).id = "390"; }, "unit 390 (wifi_chooser_title)",
         "an unknown id"},
        {"a name that is not the id's", [](XliffFile& f) { unit(f, 12).resname = "wifi_title"; },
         "unit 12 (wifi_title)", "an unknown id"},
        {"a stale source", [](XliffFile& f) { unit(f, 12).source = u"Choose a Network"; },
         "unit 12 (wifi_chooser_title)", "the English text changed since the export"},
        {"a character outside the typeface", [](XliffFile& f) { unit(f, 12).target = u"WLAN-Netz \u1200"; },
         "unit 12 (wifi_chooser_title)", "the typeface of font 12 has no 'ሀ' (U+1200)"},
        {"a text 30 pixels too wide", [](XliffFile& f) { unit(f, 178).target = u"ONLINE-DAUERTEST"; },
         "unit 178 (test_type_online_continuous)", "too wide by 30 px for its box of"},
        {"an empty translation", [](XliffFile& f) { unit(f, 12).target = u""; }, "unit 12 (wifi_chooser_title)",
         "an empty translation"},
        {"a second unit of an id", [](XliffFile& f) { f.units.push_back(unit(f, 12)); }, "unit 12 (wifi_chooser_title)",
         "a second unit for text 12"},
        {"a changed number", [](XliffFile& f) { unit(f, 178).target = u"ONLINE 2"; },
         "unit 178 (test_type_online_continuous)", "breaks a rule of the table: numbers differ from the English"},
    };
    const Sightings boxes = test_type_box();
    for (const Case& c : cases) {
        XliffFile f = german();
        c.edit(f);
        const ImportResult r = check_import(write_xliff(f), table(), context(boxes));
        // The message is evaluated only on failure. A list that is not empty then has two problems
        // or more, so problems[1] exists.
        ASSERT_EQ(r.problems.size(), 1u) << c.what << (r.problems.empty() ? "" : ": " + describe(r.problems[1]));
        const std::string line = describe(r.problems[0]);
        EXPECT_EQ(r.problems[0].unit, c.unit) << c.what << ": " << line;
        EXPECT_NE(line.find(c.message), std::string::npos) << c.what << ": " << line;
    }
}

TEST(Import, FilesThatAreNotOneLanguageOfXliff12AreRefused)
{
    const std::string good = write_xliff(german());
    // Replaces the first occurrence. If `from` is not in the text, find gives npos and replace
    // throws, so a changed export fails the test instead of passing an unedited file on.
    auto edited = [](std::string s, const std::string& from, const std::string& to) {
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    auto replaced = [&](const std::string& from, const std::string& to) { return edited(good, from, to); };
    struct Case {
        std::string text;
        int expected_language;
        const char* message;
    };
    // Language 2 is French: a well-formed German file is refused when another language was asked
    // for. The bytes F0 9F 98 80 are U+1F600 in UTF-8, which does not fit into one char16_t, the
    // unit the wordings are made of.
    const Case cases[] = {
        {good.substr(0, good.size() / 2), -1, "malformed XML at line"},
        {replaced("</body>", "</bod>"), -1, "malformed XML at line"},
        {"", -1, "malformed XML"},
        {"<?xml version=\"1.0\"?><html/>", -1, "not an XLIFF file (its root element is <html>)"},
        {replaced("version=\"1.2\"", "version=\"2.0\""), -1, "only XLIFF 1.2 is read"},
        {replaced("target-language=\"de\"", "target-language=\"ja\""), -1, "'ja' is not one of the instrument's"},
        {replaced("target-language=\"de\"", "target-language=\"en\""), -1, "a file for English"},
        {good, 2, "a file for German (de), not for French (fr)"},
        {replaced("<target state=\"translated\">WLAN-Netz wählen</target>",
                  "<target state=\"translated\"><g id=\"1\">WLAN</g></target>"),
         -1, "unit 12 (wifi_chooser_title): target: an inline element <g>"},
        {replaced("WLAN-Netz wählen", "WLAN \xF0\x9F\x98\x80"), -1, "outside the 16-bit range (U+1F600)"},
        // An external entity is never read: the reference is refused.
        {edited(replaced("<xliff", "<!DOCTYPE xliff [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><xliff"),
                ">WLAN-Netz wählen<", ">WLAN &e; wählen<"),
         -1, "an entity reference"},
    };
    for (const Case& c : cases) {
        ImportContext ctx = context(Sightings{});
        ctx.expected_language = c.expected_language;
        const ImportResult r = check_import(c.text, table(), ctx);
        // Checked before problems[0] is read. That first problem alone is compared, so a damaged
        // file may report more.
        ASSERT_FALSE(r.problems.empty()) << c.message;
        EXPECT_NE(describe(r.problems[0]).find(c.message), std::string::npos) << describe(r.problems[0]);
    }
}

TEST(PseudoLanguage, LongerAccentedBracketedWithWildcardsLinesAndProductWordsKept)
{
    struct Case {
        std::u16string english;
        std::u16string expected;  // empty: checked by its rules only
    };
    // "Language" has 8 letters. Their accented forms, one more letter and the two brackets make 11
    // characters, which meets the length rule below: 1.4 * 8 - 0.5 = 10.7.
    const Case cases[] = {
        {u"Language", u"[Łáñğüáğéł]"},
        {u"100-200", u"100-200"},  // no words: as it is
        {u"\x02", u"\x02"},
        {u"QRT9", u"QRT9"},  // a product word
        {u"FLUSH \x02,\nSAMPLE \x02", u""},
        {u"QRT9 PC SIMULATOR\n\nSecond line here", u""},
    };
    for (const Case& c : cases) {
        const std::u16string p = textgen::pseudo_localise(c.english);
        if (!c.expected.empty()) {
            EXPECT_EQ(p, c.expected) << textgen::to_utf8(p);
            continue;
        }
        EXPECT_EQ(p.front(), u'[');
        EXPECT_EQ(p.back(), u']');
        EXPECT_EQ(std::count(p.begin(), p.end(), u'\x02'), std::count(c.english.begin(), c.english.end(), u'\x02'));
        // Both lists start with one empty line, so back() is valid from the first character on.
        // "QRT9 PC SIMULATOR\n\nSecond line here" gives three lines, the middle one empty.
        std::vector<std::u16string> in(1), out(1);
        for (char16_t ch : c.english) {
            if (ch == u'\n') in.emplace_back();
            else in.back().push_back(ch);
        }
        for (char16_t ch : p) {
            if (ch == u'\n') out.emplace_back();
            else out.back().push_back(ch);
        }
        ASSERT_EQ(in.size(), out.size()) << textgen::to_utf8(p);
        for (size_t l = 0; l < in.size(); ++l) {
            // The half leaves room for rounding: "FLUSH \x02," has 8 characters and must grow to
            // at least 11. For an empty line the limit is -0.5, so it may stay empty. The brackets
            // count towards the first and last line.
            EXPECT_GE(double(out[l].size()), 1.4 * double(in[l].size()) - 0.5) << textgen::to_utf8(out[l]);
            for (char16_t ch : out[l]) EXPECT_FALSE(ch >= u'a' && ch <= u'e') << textgen::to_utf8(out[l]);
        }
        if (c.english.find(u"QRT9") != std::u16string::npos) {
            EXPECT_NE(p.find(u"QRT9"), std::u16string::npos);
        }
    }
}

// Line breaks and wildcards are codes, not letters to draw, so no typeface is asked for them. An
// accented letter that a text's own font lacks fails here with the text's id and the code point.
TEST(PseudoLanguage, EveryPseudoTextIsInItsFontsTypefaces)
{
    for (const textgen::TextRow& r : table().rows) {
        for (char16_t c : textgen::pseudo_localise(r.words[0])) {
            if (c == u'\n' || c == u'\x02') continue;
            EXPECT_TRUE(typefaces().has(r.font, c)) << "text " << r.id << ": U+" << std::hex << int(c);
        }
    }
}

TEST(ContextPicture, CropsAroundTheBoxWithinTheShotAndOutlinesIt)
{
    // The colour of a pixel is its position, y in the upper 12 bits and x in the lower: (550, 310)
    // is 0xFF136226. No two pixels are alike, so a crop shifted by one pixel is noticed.
    auto shot_of = [](int w, int h) {
        kit::Picture p;
        p.width = w;
        p.height = h;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) p.argb.push_back(0xFF000000u | uint32_t(y << 12 | x));
        }
        return p;
    };
    Sighting s;
    s.box = kit::Rect(500, 300, 100, 20);
    const kit::Picture shot = shot_of(1024, 600);
    const kit::Picture p = context_picture(shot, s);
    ASSERT_EQ(p.width, 480);
    ASSERT_EQ(p.height, 200);
    // The box's middle is (550, 310). Half of 480 x 200 back from it is the corner (310, 210), and
    // the crop lies wholly inside the shot, so its edges do not move it.
    const int x0 = 550 - 240, y0 = 310 - 100;  // the box in the middle
    auto at = [&](int x, int y) { return p.argb[size_t((y - y0) * p.width + (x - x0))]; };
    EXPECT_EQ(at(x0, y0), shot.argb[size_t(y0 * 1024 + x0)]);
    EXPECT_EQ(at(550, 310), shot.argb[size_t(310 * 1024 + 550)]);  // inside the box: the shot
    EXPECT_EQ(at(499, 310), 0xFFFF2020u);                          // just outside: the outline
    EXPECT_EQ(at(600, 310), 0xFFFF2020u);
    EXPECT_EQ(at(550, 298), 0xFFFF2020u);
    EXPECT_EQ(at(550, 321), 0xFFFF2020u);

    // A shot smaller than the least picture, and a box beyond its edge: the picture stays inside it.
    s.box = kit::Rect(90, 50, 40, 30);
    // The box ends 30 columns and 20 rows past the shot. The shot is smaller than 480 x 200 both
    // ways, so the whole of it is the picture.
    const kit::Picture small = context_picture(shot_of(100, 60), s);
    EXPECT_EQ(small.width, 100);
    EXPECT_EQ(small.height, 60);
}
