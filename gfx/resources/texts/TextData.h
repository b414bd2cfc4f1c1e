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

} // namespace texts::data
