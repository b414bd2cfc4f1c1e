#pragma once
// The text database: 390 texts in eight languages. Every widget names its
// text by id; the current language decides which string it gets, while font
// and alignment are the same in every language.
#include <cstdint>

#include "kit/TypedTextDatabase.h"
#include "kit/Types.h"

namespace texts {

constexpr uint16_t text_count = 390;
constexpr int language_count = 8;  // 0 en, 1 it, 2 fr, 3 de, 4 cn, 5 pt, 6 es, 7 ru

// The current language's view of the data.
struct TextDatabaseState {
    const char16_t* pool;
    const uint32_t* index;            // the current language's index table
    const uint8_t (*typed_texts)[2];  // shared by all languages
    uint16_t count;
    int language;
};

// Whether `language` is a language number (0-7).
constexpr bool is_language(int language) { return language >= 0 && language < language_count; }
// The code of a language in the start options and file names: "en", "it",
// "fr", "de", "cn", "pt", "es", "ru"; null for a number outside 0-7.
const char* language_code(int language);

// Switches to `language` (0-7); any other number changes nothing.
void set_language(int language);
int current_language();
const TextDatabaseState& state();

// The zero-terminated string of `id` in the current language; null for an id outside 0-389.
const char16_t* get_text(uint16_t id);
// The typed-text font index (0-13) of `id`; 0 for an unknown id.
uint8_t get_font(uint16_t id);
kit::Alignment get_alignment(uint16_t id);

// The font number under which the application's font provider hands out
// the font with typed-text index `font` (0-13).
kit::FontId font_number_of(uint8_t font);

// The database as the kit's widgets see it; install it with
// kit::TypedTextDatabase::install(&texts::typed_text_database()).
const kit::TypedTextDatabase& typed_text_database();

}  // namespace texts
