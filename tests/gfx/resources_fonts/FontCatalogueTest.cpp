// Each font's line metrics, glyph format, fallback and ellipsis, and glyphs
// that really hold a picture.
#include <gtest/gtest.h>

#include "kit/Font.h"
#include "resources/fonts/InstrumentFonts.h"

namespace {

struct Entry {
    int index;
    int lineHeight;
    int baseline;
    int bitsPerPixel;
    bool byteAligned;
    bool ellipsis;
};

constexpr Entry kCatalogue[] = {
    {0, 29, 24, 2, false, true}, {1, 12, 10, 4, true, true},   {2, 35, 28, 2, false, true},
    {3, 24, 24, 2, false, true}, {4, 15, 12, 4, true, true},   {5, 48, 40, 4, true, true},
    {6, 25, 20, 2, false, true}, {7, 13, 11, 4, true, true},   {8, 36, 30, 2, false, true},
    {9, 50, 40, 2, false, true}, {10, 24, 24, 4, true, true},  {11, 61, 60, 2, false, false},
    {12, 34, 28, 4, true, true}, {13, 30, 24, 4, true, false},
};

bool isBlank(uint16_t c) { return c == u' ' || c == 0x00A0 || c == 0x3000; }

}  // namespace

TEST(FontCatalogue, MetricsFormatFallbackAndEllipsis)
{
    for (const Entry& e : kCatalogue) {
        SCOPED_TRACE("font " + std::to_string(e.index));
        const kit::FontData* font = qrt9::font_of_index(e.index);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->lineHeight, e.lineHeight);
        EXPECT_EQ(font->baseline, e.baseline);
        EXPECT_EQ(font->bitsPerPixel, e.bitsPerPixel);
        EXPECT_EQ(font->byteAlignedRows, e.byteAligned);
        EXPECT_EQ(font->fallbackChar, u'?');
        EXPECT_NE(kit::findGlyph(*font, u'?'), nullptr);
        EXPECT_EQ(font->ellipsisChar, e.ellipsis ? 0x2026 : 0);
        EXPECT_EQ(kit::findGlyph(*font, 0x2026) != nullptr, e.ellipsis);
    }
}

// A character drawn from a face that lacks it comes out blank; every glyph
// but the blanks must show something and advance the pen.
TEST(FontCatalogue, EveryGlyphButTheBlanksHasPixels)
{
    for (int index = 0; index < qrt9::font_count; ++index) {
        const kit::FontData& font = *qrt9::font_of_index(index);
        for (int i = 0; i < font.glyphCount; ++i) {
            const kit::GlyphNode& g = font.glyphs[i];
            if (i > 0) {
                EXPECT_LT(font.glyphs[i - 1].unicode, g.unicode) << "font " << index << ": glyphs out of order";
            }
            EXPECT_GT(g.advance, 0) << "font " << index << " U+" << std::hex << g.unicode;
            if (isBlank(g.unicode)) {
                continue;
            }
            int lit = 0;
            for (int row = 0; row < g.height; ++row) {
                for (int col = 0; col < g.width; ++col) {
                    lit += kit::glyphAlpha(font, g, col, row) > 0;
                }
            }
            EXPECT_GT(lit, 0) << "font " << index << " U+" << std::hex << g.unicode << " is empty";
        }
    }
}

// The temperature units write "º" (U+00BA) for the degree: every font that
// holds it draws a raised ring, not the underlined o of the typefaces (whose
// ring and bar are two parts with an empty row between them).
TEST(FontCatalogue, OrdinalIsDrawnAsTheDegreeRing)
{
    int fontsWithIt = 0;
    for (int index = 0; index < qrt9::font_count; ++index) {
        const kit::FontData& font = *qrt9::font_of_index(index);
        const kit::GlyphNode* g = kit::findGlyph(font, 0x00BA);
        if (g == nullptr) {
            continue;
        }
        ++fontsWithIt;
        int emptyRows = 0;
        for (int row = 0; row < g->height; ++row) {
            int lit = 0;
            for (int col = 0; col < g->width; ++col) {
                lit += kit::glyphAlpha(font, *g, col, row) > 0;
            }
            emptyRows += lit == 0;
        }
        EXPECT_EQ(emptyRows, 0) << "font " << index << ": U+00BA has a bar under its ring";
        EXPECT_LE(g->height, g->width + 1) << "font " << index << ": U+00BA is taller than a ring";
        EXPECT_GE(g->top - g->height, font.baseline / 4) << "font " << index << ": U+00BA is not raised";
    }
    EXPECT_GT(fontsWithIt, 0);
}
