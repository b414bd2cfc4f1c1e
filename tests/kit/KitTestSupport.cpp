#include "KitTestSupport.h"

namespace kittest {

namespace {

// Rows are byte aligned at 4 bpp: 2 pixels per byte, first pixel in the low nibble.
const uint8_t PIXELS4[] = {
    // 'A' 3x4: rows of 2 bytes
    0xFF,
    0x0F,
    0xFF,
    0x0F,
    0xFF,
    0x0F,
    0xFF,
    0x0F,
    // 'B' 2x4: 1 byte a row (offset 8)
    0xFF,
    0xFF,
    0xFF,
    0xFF,
    // '?' 1x4 (offset 12)
    0x0F,
    0x0F,
    0x0F,
    0x0F,
    // 'h' 1x4 levels 15,10,5,0 (offset 16)
    0x0F,
    0x0A,
    0x05,
    0x00,
    // U+4E00 4x4 (offset 20)
    0xFF,
    0xFF,
    0xFF,
    0xFF,
    0xFF,
    0xFF,
    0xFF,
    0xFF,
};

const kit::KerningNode KERNING[] = {{u'A', -1}};

const kit::GlyphNode GLYPHS4[] = {
    // dataOffset, unicode, w, h, top, left, advance, kerningPos, kerningPairs, flags
    {0, u' ', 0, 0, 0, 0, 2, 0, 0, 0}, {12, u'?', 1, 4, 4, 0, 2, 0, 0, 0}, {0, u'A', 3, 4, 4, 0, 4, 0, 0, 0},
    {8, u'B', 2, 4, 4, 0, 3, 0, 1, 0}, {16, u'h', 1, 4, 4, 0, 2, 0, 0, 0}, {20, 0x4E00, 4, 4, 4, 0, 5, 0, 0, 0},
};

// 2 bpp, packed rows: pixel i of a glyph at bits 2i..2i+1 of the glyph's data.
// 'A' 12 pixels = 3 bytes of 0xFF; 'B' 8 pixels = 2 bytes; '?' 4 pixels = 1 byte;
// 'h' levels 3,2,1,0 = 0b00011011 = 0x1B; U+4E00 16 pixels = 4 bytes.
const uint8_t PIXELS2[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x1B, 0xFF, 0xFF, 0xFF, 0xFF};

const kit::GlyphNode GLYPHS2[] = {
    {0, u' ', 0, 0, 0, 0, 2, 0, 0, 0}, {5, u'?', 1, 4, 4, 0, 2, 0, 0, 0}, {0, u'A', 3, 4, 4, 0, 4, 0, 0, 0},
    {3, u'B', 2, 4, 4, 0, 3, 0, 1, 0}, {6, u'h', 1, 4, 4, 0, 2, 0, 0, 0}, {7, 0x4E00, 4, 4, 4, 0, 5, 0, 0, 0},
};

const kit::FontData FONT4 = {GLYPHS4, 6, PIXELS4, KERNING, 1, LINE_HEIGHT, BASELINE, 4, true, 0, 0, u'?', 0};
const kit::FontData FONT2 = {GLYPHS2, 6, PIXELS2, KERNING, 1, LINE_HEIGHT, BASELINE, 2, false, 0, 0, u'?', 0};

const uint16_t BM0[] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
const uint32_t BM1[] = {0xFFFFFFFF, 0x80FFFFFF, 0x00FFFFFF, 0xFFFFFFFF, 0x80FFFFFF, 0x00FFFFFF};
const uint32_t BM2[] = {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF};

const kit::BitmapData BITMAP0 = {BM0, nullptr, 2, 2, 0, 0, 2, 2, kit::BitmapFormat::RGB565};
const kit::BitmapData BITMAP1 = {BM1, nullptr, 3, 2, 0, 0, 1, 2, kit::BitmapFormat::ARGB8888};
const kit::BitmapData BITMAP2 = {BM2, nullptr, 2, 2, 0, 0, 2, 2, kit::BitmapFormat::ARGB8888};
const kit::BitmapData BITMAP3 = {BM2, nullptr, 2, 2, 0, 0, 0, 0, kit::BitmapFormat::ARGB8888};
const kit::BitmapData* const TABLE[] = {&BITMAP0, &BITMAP1, &BITMAP2, &BITMAP3};
const kit::ArrayBitmapDatabase BITMAPS(TABLE, 4);

}  // namespace

const kit::FontData& testFont() { return FONT4; }
const kit::FontData& testFontPacked2bpp() { return FONT2; }
const kit::BitmapDatabase& testBitmaps() { return BITMAPS; }

InstalledResources::InstalledResources() {
    kit::TypedTextDatabase::install(&texts);
    kit::FontProvider::install(&fonts);
    kit::BitmapDatabase::install(&testBitmaps());
}

InstalledResources::~InstalledResources() {
    kit::TypedTextDatabase::install(nullptr);
    kit::FontProvider::install(nullptr);
    kit::BitmapDatabase::install(nullptr);
}

}  // namespace kittest
