#pragma once
// The pseudo-language of our own layout checks, never shipped: the English
// texts with their letters replaced by accented ones, each line 40 % longer
// and the whole text in brackets, so that a box too small for a longer
// translation shows it (the text runs out, or the closing bracket is cut).
#include <string>

#include "TextTable.h"

namespace textgen {

// The pseudo-localised form of one English wording. Texts without words
// (numbers, signs, bare wildcards) and the product words stay as they are;
// wildcards and line feeds keep their places.
std::u16string pseudo_localise(const std::u16string& english);

// Replaces the English column of every row by its pseudo-localised form.
void pseudo_localise_english(TextTable& table);

}  // namespace textgen
