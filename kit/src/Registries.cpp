// The databases and the font provider that the program installs at start-up.
#include "kit/BitmapDatabase.h"
#include "kit/FontProvider.h"
#include "kit/TypedText.h"
#include "kit/TypedTextDatabase.h"

namespace kit {

namespace {
// Borrowed pointers: install() stores the address alone, so the object must outlive its use, and
// installing null takes it out again.
const TypedTextDatabase* g_texts = nullptr;
const FontProvider* g_fonts = nullptr;
const BitmapDatabase* g_bitmaps = nullptr;
}  // namespace

void TypedTextDatabase::install(const TypedTextDatabase* db) { g_texts = db; }
const TypedTextDatabase* TypedTextDatabase::installed() { return g_texts; }

void FontProvider::install(const FontProvider* provider) { g_fonts = provider; }
const FontProvider* FontProvider::installed() { return g_fonts; }
// Gives null until a provider is installed, so callers need no check of their own for that case.
const FontData* FontProvider::font(FontId fontNumber) { return g_fonts ? g_fonts->getFont(fontNumber) : nullptr; }

void BitmapDatabase::install(const BitmapDatabase* db) { g_bitmaps = db; }
const BitmapDatabase* BitmapDatabase::installed() { return g_bitmaps; }
// BITMAP_INVALID is answered here and is not passed on to the database.
const BitmapData* BitmapDatabase::bitmap(BitmapId id) {
    return (g_bitmaps && id != BITMAP_INVALID) ? g_bitmaps->get(id) : nullptr;
}

// Without a text database no id is valid, and the getters below fall back to null, font 0 and left
// alignment.
bool TypedText::hasValidId() const { return g_texts && id_ < g_texts->count(); }
const Unicode* TypedText::getText() const { return hasValidId() ? g_texts->text(id_) : nullptr; }
FontId TypedText::getFontId() const { return hasValidId() ? g_texts->font(id_) : 0; }
// Goes through FontProvider::font(), so a valid text still has a null font while no provider is
// installed.
const FontData* TypedText::getFont() const { return hasValidId() ? FontProvider::font(g_texts->font(id_)) : nullptr; }
Alignment TypedText::getAlignment() const { return hasValidId() ? g_texts->alignment(id_) : Alignment::Left; }

}  // namespace kit
