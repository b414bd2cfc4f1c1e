/*
 * Looks up a text's string, font and alignment by id through one shared state, g_state. Switching
 * the language only repoints that state to another index table and copies no strings, so a pointer
 * that get_text returned earlier still leads to the old language's string. The database object for
 * the kit forwards to the same functions, and so follows each switch too.
 */
#include "texts/Texts.h"

#include <array>

#include "texts/TextData.h"

namespace texts {

static_assert(text_count == data::text_count && language_count == data::language_count);

namespace {

// Starts in language 0, so lookups work before the first set_language call.
TextDatabaseState g_state = {data::pool, data::index[0], data::typed_texts, text_count, 0};

// The first font number that the application's font provider maps to each
// typed-text font index: numbers 0-6 map to fonts 0-6, 10 to 7, 12 to 8,
// 13 to 9, 15 to 10, 16 to 11, 17 to 12 and 19 to 13.
constexpr std::array<kit::FontId, 14> kFontNumbers = {0, 1, 2, 3, 4, 5, 6, 10, 12, 13, 15, 16, 17, 19};

class InstrumentTextDatabase : public kit::TypedTextDatabase {
public:
    uint16_t count() const override { return g_state.count; }
    const kit::Unicode* text(kit::TypedTextId id) const override { return get_text(id); }
    // The table stores font indexes but the kit asks by font number: index 7 goes out as number
    // 10, which the font provider maps back to 7.
    kit::FontId font(kit::TypedTextId id) const override { return font_number_of(get_font(id)); }
    kit::Alignment alignment(kit::TypedTextId id) const override { return get_alignment(id); }
};

const InstrumentTextDatabase g_database;

// In the order of the language numbers.
constexpr const char* kLanguageCodes[language_count] = {"en", "it", "fr", "de", "cn", "pt", "es", "ru"};

}  // namespace

const char* language_code(int language) { return is_language(language) ? kLanguageCodes[language] : nullptr; }

void set_language(int language) {
    if (!is_language(language)) return;
    g_state.pool = data::pool;
    g_state.index = data::index[language];
    g_state.typed_texts = data::typed_texts;
    g_state.count = text_count;
    g_state.language = language;
}

int current_language() { return g_state.language; }

const TextDatabaseState& state() { return g_state; }

const char16_t* get_text(uint16_t id) {
    if (id >= g_state.count) return nullptr;
    // Offsets count UTF-16 code units, not bytes, so they add directly to the pool pointer.
    return g_state.pool + g_state.index[id];
}

uint8_t get_font(uint16_t id) {
    if (id >= g_state.count) return 0;
    return g_state.typed_texts[id][0];
}

kit::Alignment get_alignment(uint16_t id) {
    if (id >= g_state.count) return kit::Alignment::Left;
    // Only the two low bits decide: a byte of 6 gives 2, right, and the value 3 falls back to
    // left.
    switch (g_state.typed_texts[id][1] & 0x03) {
    case 1: return kit::Alignment::Center;
    case 2: return kit::Alignment::Right;
    default: return kit::Alignment::Left;
    }
}

kit::FontId font_number_of(uint8_t font) { return font < kFontNumbers.size() ? kFontNumbers[font] : kFontNumbers[0]; }

const kit::TypedTextDatabase& typed_text_database() { return g_database; }

}  // namespace texts
