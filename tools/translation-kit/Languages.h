#pragma once
// The instrument's eight languages as the translators' kit names them: the
// table's column code (also in the kit's file names) and the language tag
// that translation tools read in XLIFF files.
#include <string>

namespace translation_kit {

constexpr int kLanguageCount = 8;

struct Language {
    const char* code;  // the text table's column, e.g. "cn"
    const char* tag;   // BCP 47, e.g. "zh-CN"
    const char* name;  // in English
};

extern const Language kLanguages[kLanguageCount];

// The language number of a table code or an XLIFF tag (case does not
// matter; "zh" and "zh-Hans" are Chinese too); -1 when it is none of ours.
int language_of(const std::string& code_or_tag);

}  // namespace translation_kit
