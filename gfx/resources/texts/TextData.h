#pragma once
// The text data generated from texts.tsv at build time: the pool of shared
// zero-terminated UTF-16 strings, one index table per language and the
// typed-text table. Read-only; reached through Texts.h.
#include <cstdint>

namespace texts::data {

constexpr int text_count = 390;
constexpr int language_count = 8;

extern const uint32_t pool_size;         // code units in the pool
extern const uint32_t distinct_strings;  // zero-terminated strings in the pool
extern const char16_t pool[];
// index[language][id]: offset of the text's string in the pool.
extern const uint32_t index[language_count][text_count];
// typed_texts[id]: {font id, alignment byte (two low bits: 0 left, 1 centre, 2 right)}.
extern const uint8_t typed_texts[text_count][2];

// A representative value that the screens write into a text's wildcards
// (from wildcard_values.tsv): value2 is empty for one wildcard.
struct WildcardValue {
    uint16_t id;
    const char16_t* value1;
    const char16_t* value2;
    const char* what;
};
extern const WildcardValue wildcard_values[];
extern const int wildcard_value_count;

}  // namespace texts::data
