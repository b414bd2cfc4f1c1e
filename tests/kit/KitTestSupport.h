#pragma once
// Small hand-made resources for the kit's tests: a font of a few block glyphs,
// a text database and a bitmap database.
#include <cstdint>
#include <vector>

#include "kit/BitmapDatabase.h"
#include "kit/FontProvider.h"
#include "kit/TypedTextDatabase.h"

namespace kittest {

// Test font (4 bits per pixel, byte-aligned rows), line height 6, baseline 5:
//   'A' 3x4 solid, advance 4, top 4 (rows 1..4 of the line)
//   'B' 2x4 solid, advance 3; kerning: 'A' before 'B' moves B by -1
//   '?' 1x4 solid, advance 2 (the fallback character)
//   ' ' no pixels, advance 2
//   'h' 1x4 with alpha levels 15, 10, 5, 0 from top to bottom, advance 2
//   U+4E00 (a CJK character) 4x4 solid, advance 5
constexpr int LINE_HEIGHT = 6;
constexpr int BASELINE = 5;
const kit::FontData& testFont();

// The same glyph shapes in 2 bits per pixel with packed rows.
const kit::FontData& testFontPacked2bpp();

class TestTexts : public kit::TypedTextDatabase {
public:
    struct Entry {
        const kit::Unicode* text;
        kit::FontId font;
        kit::Alignment alignment;
    };
    std::vector<Entry> entries;
    uint16_t count() const override { return uint16_t(entries.size()); }
    const kit::Unicode* text(kit::TypedTextId id) const override {
        return id < entries.size() ? entries[id].text : nullptr;
    }
    kit::FontId font(kit::TypedTextId id) const override { return entries[id].font; }
    kit::Alignment alignment(kit::TypedTextId id) const override { return entries[id].alignment; }
};

class TestFonts : public kit::FontProvider {
public:
    const kit::FontData* getFont(kit::FontId n) const override {
        return n == 0 ? &testFont() : n == 1 ? &testFontPacked2bpp() : nullptr;
    }
};

// Bitmaps: 0: 2x2 RGB565 (red, green / blue, white); 1: 3x2 ARGB8888 with
// alpha 255, 128, 0 in each row, colour white, solid rectangle 1x2 at 0,0;
// 2: 2x2 ARGB8888 all opaque blue, solid 2x2; 3: the same pixels as 2 but
// with an empty solid rectangle.
const kit::BitmapDatabase& testBitmaps();

// Installs the three databases (and removes them at destruction).
struct InstalledResources {
    TestTexts texts;
    TestFonts fonts;
    InstalledResources();
    ~InstalledResources();
};

}  // namespace kittest
