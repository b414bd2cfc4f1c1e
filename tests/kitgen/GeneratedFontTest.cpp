// Fonts made by the font generator at build time, read back from their data.
#include "fonts/testFont2Packed.h"
#include "fonts/testFont4Byte.h"
#include "fonts/testFont4Packed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using kit::FontData;
using kit::GlyphNode;

const GlyphNode* findGlyph(const FontData& font, uint16_t c)
{
    const GlyphNode* end = font.glyphs + font.glyphCount;
    const GlyphNode* g =
        std::lower_bound(font.glyphs, end, c, [](const GlyphNode& n, uint16_t u) { return n.unicode < u; });
    return g != end && g->unicode == c ? g : nullptr;
}

// The glyph's alpha levels, row-major, decoded from the font's packing.
std::vector<int> levels(const FontData& font, const GlyphNode& g)
{
    const int bpp = font.bitsPerPixel;
    const size_t rowBits = size_t(g.width) * bpp;
    const size_t stride = font.byteAlignedRows ? (rowBits + 7) / 8 * 8 : rowBits;
    std::vector<int> out;
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            const size_t bit = stride * y + size_t(x) * bpp;
            out.push_back((font.pixels[g.dataOffset + bit / 8] >> (bit % 8)) & ((1 << bpp) - 1));
        }
    }
    return out;
}

// Columns of row `y` that have any coverage, as runs [first, last].
std::vector<std::pair<int, int>> inkRuns(const std::vector<int>& lv, int width, int y)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < width; ++x) {
        if (lv[size_t(y) * width + x] == 0) {
            continue;
        }
        if (!runs.empty() && runs.back().second == x - 1) {
            runs.back().second = x;
        } else {
            runs.push_back({x, x});
        }
    }
    return runs;
}

struct FontCase {
    const char* name;
    const FontData* font;
    int bpp;
    bool byteRows;
};

const FontCase fonts[] = {
    {"2 bpp packed", &kitgen_test::testFont2Packed, 2, false},
    {"4 bpp packed", &kitgen_test::testFont4Packed, 4, false},
    {"4 bpp byte rows", &kitgen_test::testFont4Byte, 4, true},
};

TEST(GeneratedFont, TableIsSortedAndEveryGlyphFitsTheLine)
{
    for (const FontCase& fc : fonts) {
        SCOPED_TRACE(fc.name);
        const FontData& f = *fc.font;
        EXPECT_EQ(f.lineHeight, 29);
        EXPECT_EQ(f.baseline, 24);
        EXPECT_EQ(f.bitsPerPixel, fc.bpp);
        EXPECT_EQ(f.byteAlignedRows, fc.byteRows);
        EXPECT_EQ(f.fallbackChar, u'?');
        EXPECT_EQ(f.ellipsisChar, 0x2026);
        ASSERT_GT(f.glyphCount, 20);
        int left = 0, right = 0, maxLevel = 0;
        for (int i = 0; i < f.glyphCount; ++i) {
            const GlyphNode& g = f.glyphs[i];
            if (i > 0) {
                EXPECT_LT(f.glyphs[i - 1].unicode, g.unicode) << "glyph " << i;
            }
            if (g.height == 0) {
                continue;
            }
            EXPECT_LE(g.top, f.baseline) << "U+" << std::hex << g.unicode;
            EXPECT_LE(g.height - g.top, f.lineHeight - f.baseline) << "U+" << std::hex << g.unicode;
            EXPECT_LE(g.kerningTablePos + g.kerningPairs, f.kerningCount);
            left = std::max(left, -g.left);
            right = std::max(right, g.left + g.width - g.advance);
            for (int level : levels(f, g)) {
                maxLevel = std::max(maxLevel, level);
            }
        }
        EXPECT_EQ(f.maxLeftOverhang, left);
        EXPECT_EQ(f.maxRightOverhang, right);
        // Solid strokes reach full coverage: the top level is used.
        EXPECT_EQ(maxLevel, (1 << fc.bpp) - 1);
    }
}

TEST(GeneratedFont, HoldsExactlyTheListedCharactersThatSomeTypefaceHas)
{
    struct Case {
        uint16_t c;
        bool present;
    } cases[] = {
        {u'A', true},    {u'V', true}, {u'0', true},
        {u'9', true},    {u' ', true}, {0x00E9, true},  // é, from the character file
        {0x4E2D, true},                                 // a CJK character only the fallback typeface has
        {u'?', true},                                   // the fallback character, though not listed
        {0x2026, true},                                 // the ellipsis, though not listed
        {0x0378, false},                                // unassigned, never listed (the warning has its own test)
        {u'\n', false},                                 // control characters are not glyphs
        {u'Z', false},                                  // not listed
    };
    for (const FontCase& fc : fonts) {
        for (const Case& c : cases) {
            EXPECT_EQ(findGlyph(*fc.font, c.c) != nullptr, c.present) << fc.name << " U+" << std::hex << c.c;
        }
    }
}

TEST(GeneratedFont, LetterAHasItsShape)
{
    for (const FontCase& fc : fonts) {
        SCOPED_TRACE(fc.name);
        const GlyphNode* a = findGlyph(*fc.font, u'A');
        ASSERT_NE(a, nullptr);
        // A capital stands on the baseline and fills most of the space above it.
        EXPECT_EQ(a->top, a->height);
        EXPECT_GE(a->top, 12);
        EXPECT_GE(a->width, 10);
        EXPECT_GE(a->advance, a->width - 1);
        const std::vector<int> lv = levels(*fc.font, *a);
        // The apex: one run near the middle of the top row; the feet: two runs at the sides.
        const auto top = inkRuns(lv, a->width, 0);
        ASSERT_EQ(top.size(), 1u);
        EXPECT_GT(top[0].first, a->width / 4);
        EXPECT_LT(top[0].second, a->width * 3 / 4);
        const auto bottom = inkRuns(lv, a->width, a->height - 1);
        ASSERT_EQ(bottom.size(), 2u);
        EXPECT_LE(bottom[0].first, 1);
        EXPECT_GE(bottom[1].second, a->width - 2);
    }
}

TEST(GeneratedFont, EncodingsHoldTheSameGlyphs)
{
    // Packed and byte-aligned rows decode to the same levels; 2 bpp is 4 bpp
    // with fewer levels.
    const FontData& p4 = kitgen_test::testFont4Packed;
    const FontData& b4 = kitgen_test::testFont4Byte;
    const FontData& p2 = kitgen_test::testFont2Packed;
    ASSERT_EQ(p4.glyphCount, b4.glyphCount);
    ASSERT_EQ(p4.glyphCount, p2.glyphCount);
    for (int i = 0; i < p4.glyphCount; ++i) {
        const GlyphNode& g = p4.glyphs[i];
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << g.unicode);
        ASSERT_EQ(g.width, b4.glyphs[i].width);
        ASSERT_EQ(g.height, b4.glyphs[i].height);
        EXPECT_EQ(levels(p4, g), levels(b4, b4.glyphs[i]));
        // Coarser levels can trim a faint border row or column away.
        const GlyphNode& g2 = p2.glyphs[i];
        ASSERT_LE(g2.width, g.width);
        ASSERT_LE(g2.height, g.height);
        EXPECT_EQ(g2.advance, g.advance);
        const int dx = g2.left - g.left;
        const int dy = g.top - g2.top;
        const std::vector<int> l4 = levels(p4, g);
        const std::vector<int> l2 = levels(p2, g2);
        for (int y = 0; y < g2.height; ++y) {
            for (int x = 0; x < g2.width; ++x) {
                const int fine = l4[size_t(y + dy) * g.width + x + dx];  // 0..15
                const int coarse = l2[size_t(y) * g2.width + x];         // 0..3
                ASSERT_LE(std::abs(coarse * 5 - fine), 3) << "at " << x << "," << y;
            }
        }
    }
}

TEST(GeneratedFont, KerningComesFromTheTypeface)
{
    // The primary typeface kerns "AV" and "VA" tighter; digits are not kerned.
    for (const FontCase& fc : fonts) {
        SCOPED_TRACE(fc.name);
        const FontData& f = *fc.font;
        auto pair = [&f](uint16_t previous, uint16_t c) {
            const GlyphNode* g = findGlyph(f, c);
            for (int k = 0; g && k < g->kerningPairs; ++k) {
                if (f.kerning[g->kerningTablePos + k].previous == previous) {
                    return int(f.kerning[g->kerningTablePos + k].distance);
                }
            }
            return 0;
        };
        EXPECT_LT(pair(u'A', u'V'), 0);
        EXPECT_LT(pair(u'V', u'A'), 0);
        EXPECT_EQ(pair(u'1', u'1'), 0);
    }
}

}  // namespace
