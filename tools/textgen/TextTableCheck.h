#pragma once
// The rules every text table must keep: ids and their names, wildcards, numbers, product
// words, the texts that read the same in every language and the language codes.
#include <string>
#include <vector>

#include "TextTable.h"

namespace textgen {

// Number of texts that read the same in all eight languages.
constexpr int kSameInAllCount = 204;

// True when the English wording carries no word to translate: no letter
// outside the wildcards (numbers, ranges, signs, a bare wildcard).
bool has_no_words(const std::u16string& english);

// True when every language has the English wording.
bool same_in_all_languages(const TextRow& row);

// Every broken rule, one message each ("text 5 (fr): ..."); empty when the table is sound.
std::vector<std::string> check_text_table(const TextTable& table);

}  // namespace textgen
