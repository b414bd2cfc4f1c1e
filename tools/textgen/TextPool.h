#pragma once
// The read-only text data built from a checked table: one pool of
// zero-terminated UTF-16 strings (each distinct string once), one index
// table per language (offset of each text's string in the pool) and the
// typed-text table (font id and alignment byte per text).
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TextTable.h"

namespace textgen {

struct TextPool {
    std::u16string units;                                     // the strings, each followed by its zero
    std::array<std::vector<uint32_t>, kLanguageCount> index;  // [language][id] -> offset in units
    std::vector<std::array<uint8_t, 2>> typed;                // [id] -> {font id, alignment}
    size_t distinct_strings = 0;
};

// Builds the pool from a table that passed check_text_table (ids 0 .. n-1,
// each once). Strings are placed in order of first use (by id, then language).
TextPool build_text_pool(const TextTable& table);

// The C++ source that defines the data declared in "texts/TextData.h".
std::string text_data_source(const TextPool& pool);

// The header that names every text id in the code: TextId::<name> = id.
std::string text_ids_header(const TextTable& table);

// For each font id, the characters its texts use in all languages, without
// the wildcard and the line feed (they are never drawn).
std::map<int, std::set<char16_t>> font_characters(const TextTable& table);

}  // namespace textgen
