// Every text that a screen shows, in all eight languages, laid out with the
// kit's own layout in the box it is shown in: it must fit. Texts with
// wildcards are laid out with each representative value the screens write
// into them (the widest decides). The boxes are the rows of boxes_*.inc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Font.h"
#include "kit/TextLayout.h"
#include "resources/fonts/InstrumentFonts.h"
#include "texts/TextData.h"
#include "texts/TextIds.h"
#include "texts/Texts.h"

namespace {

struct Box {
    uint16_t id;
    int width;
    int height;
    bool wraps;
    const char* where;
    // Only the wildcard values of this use ("what" of wildcard_values.tsv);
    // null: every value of the text.
    const char* values = nullptr;
};

const Box kBoxes[] = {
#include "all_boxes.inc"
};

const char* const kLanguages[] = {"en", "it", "fr", "de", "cn", "pt", "es", "ru"};

std::string utf8(const char16_t* text)
{
    std::string out;
    for (; text && *text; ++text) {
        const unsigned c = *text;
        if (c < 0x80) {
            out += c == '\n' ? '|' : char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

struct Fit {
    kit::TextExtent extent;
    bool fits = false;
};

Fit layOut(const kit::FontData& font, const char16_t* text, const char16_t* w1, const char16_t* w2, const Box& box)
{
    Fit f;
    f.extent = kit::measureText(font, kit::TextIterator(text, w1, w2), box.wraps ? box.width : 0);
    // Every line must show: the box reaches down to the last line's baseline.
    f.fits = f.extent.width <= box.width && kit::heightOfLines(font, f.extent.lines) <= box.height;
    return f;
}

// The wildcard values of a text in a box; one empty pair for a text without any.
std::vector<const texts::data::WildcardValue*> valuesOf(const Box& box)
{
    std::vector<const texts::data::WildcardValue*> out;
    for (int i = 0; i < texts::data::wildcard_value_count; ++i) {
        const texts::data::WildcardValue& v = texts::data::wildcard_values[i];
        if (v.id == box.id && (box.values == nullptr || std::string(v.what) == box.values)) {
            out.push_back(&texts::data::wildcard_values[i]);
        }
    }
    return out;
}

class TextFit : public ::testing::Test {
protected:
    void TearDown() override { texts::set_language(0); }
};

}  // namespace

TEST_F(TextFit, EveryTextFitsItsBoxInEveryLanguage)
{
    for (const Box& box : kBoxes) {
        ASSERT_LT(box.id, texts::text_count) << box.where;
        const kit::FontData& font = *qrt9::font_of_index(texts::get_font(box.id));
        const std::vector<const texts::data::WildcardValue*> values = valuesOf(box);
        for (int language = 0; language < texts::language_count; ++language) {
            texts::set_language(language);
            const char16_t* text = texts::get_text(box.id);
            const texts::data::WildcardValue none{box.id, u"", u"", ""};
            std::vector<const texts::data::WildcardValue*> tried = values;
            if (tried.empty()) {
                tried.push_back(&none);
            }
            for (const texts::data::WildcardValue* v : tried) {
                const Fit f = layOut(font, text, v->value1, v->value2, box);
                EXPECT_TRUE(f.fits) << "text " << box.id << " " << kLanguages[language] << " in " << box.where << " ("
                                    << box.width << " x " << box.height << (box.wraps ? ", wrapping" : "")
                                    << "): needs " << f.extent.width << " x "
                                    << kit::heightOfLines(font, f.extent.lines) << " (" << f.extent.lines
                                    << " lines of " << font.lineHeight << " px) \"" << utf8(text) << "\" with \""
                                    << utf8(v->value1) << "\" \"" << utf8(v->value2) << "\"";
            }
        }
    }
}

// The check itself: a box one pixel narrower than a laid-out line, or one
// line lower than a wrapped text, does not fit.
TEST_F(TextFit, TooSmallBoxesAreFound)
{
    const kit::FontData& font = *qrt9::font_of_index(texts::get_font(169));
    const char16_t* text = texts::get_text(169);
    const int width = kit::measureText(font, kit::TextIterator(text)).width;
    EXPECT_TRUE(layOut(font, text, u"", u"", Box{169, width, font.lineHeight, false, "exact"}).fits);
    EXPECT_FALSE(layOut(font, text, u"", u"", Box{169, width - 1, font.lineHeight, false, "narrow"}).fits);
    EXPECT_FALSE(layOut(font, text, u"", u"", Box{169, width, font.baseline - 1, false, "low"}).fits);
    // Wrapped into two lines, it needs two lines' height.
    const Fit f = layOut(font, text, u"", u"", Box{169, width - 1, font.lineHeight + font.baseline - 1, true, "w"});
    EXPECT_EQ(f.extent.lines, 2);
    EXPECT_FALSE(f.fits);
    EXPECT_TRUE(layOut(font, text, u"", u"", Box{169, width - 1, font.lineHeight + font.baseline, true, "w"}).fits);
    // A wildcard value widens the text.
    const kit::FontData& f138 = *qrt9::font_of_index(texts::get_font(138));
    const int bare = kit::measureText(f138, kit::TextIterator(texts::get_text(138))).width;
    EXPECT_FALSE(layOut(f138, texts::get_text(138), u"-25", u"", Box{138, bare, 100, false, "value"}).fits);
}

// Every run-time value of a text is drawn from its font's own glyphs: none
// falls back to the "?" (the fonts take these characters from the same table).
TEST_F(TextFit, WildcardValuesNeedNoFallbackGlyph)
{
    for (int i = 0; i < texts::data::wildcard_value_count; ++i) {
        const texts::data::WildcardValue& v = texts::data::wildcard_values[i];
        const kit::FontData& font = *qrt9::font_of_index(texts::get_font(v.id));
        for (const char16_t* value : {v.value1, v.value2}) {
            for (const char16_t* c = value; *c; ++c) {
                EXPECT_TRUE(*c == u'\n' || kit::findGlyph(font, *c) != nullptr)
                    << "text " << v.id << " value \"" << utf8(value) << "\": U+" << std::hex << unsigned(*c)
                    << " is not in font " << std::dec << texts::get_font(v.id);
            }
        }
    }
}
