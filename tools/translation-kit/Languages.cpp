/*
 * Holds the language list and finds a language's number, which is its position in that list.
 */
#include "Languages.h"

#include <cctype>

namespace translation_kit {

// The order is fixed: the position also selects a row's wording and the table's column, and
// language_of returns 4 for Chinese outright.
const Language kLanguages[kLanguageCount] = {
    {"en", "en", "English"},    {"it", "it", "Italian"},    {"fr", "fr", "French"},  {"de", "de", "German"},
    {"cn", "zh-CN", "Chinese"}, {"pt", "pt", "Portuguese"}, {"es", "es", "Spanish"}, {"ru", "ru", "Russian"},
};

int language_of(const std::string& code_or_tag)
{
    std::string s;
    for (char c : code_or_tag) s += char(std::tolower(static_cast<unsigned char>(c)));
    if (s == "zh" || s == "zh-hans" || s == "zh-hans-cn") return 4;
    for (int i = 0; i < kLanguageCount; ++i) {
        std::string tag;
        for (const char* p = kLanguages[i].tag; *p; ++p) tag += char(std::tolower(static_cast<unsigned char>(*p)));
        if (s == kLanguages[i].code || s == tag) return i;
    }
    return -1;
}

}  // namespace translation_kit
