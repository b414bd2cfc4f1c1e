#pragma once
// Writes one language's column of the text table's file, leaving every other
// byte as it was: a field is rewritten only where its wording changes.
#include <map>
#include <string>

namespace translation_kit {

// `tsv` with the wordings of language `language` (1-7) of the ids in
// `wordings` replaced; ids not in it keep theirs.
std::string with_language_column(const std::string& tsv, int language, const std::map<int, std::u16string>& wordings);

}  // namespace translation_kit
