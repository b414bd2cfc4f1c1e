#pragma once
// The values that the screens write into the wildcards of texts, read from
// their table (wildcard_values.tsv): one representative value per row. They
// add characters to the fonts and are generated as a table for the tests.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TextTable.h"

namespace textgen {

struct WildcardValue {
    int line = 0;
    int id = 0;
    std::u16string value1;
    std::u16string value2;
    std::string what;
};

struct ValuesResult {
    std::vector<WildcardValue> values;
    std::vector<std::string> errors;  // "source:line: message"
};

// Reads the table and checks each row against the text table: the id is a
// text with wildcards, no value holds a wildcard, and a second value only
// where the English text has two wildcards.
ValuesResult read_wildcard_values(std::istream& in, const std::string& source, const TextTable& table);
ValuesResult read_wildcard_values_file(const std::string& path, const TextTable& table);

// Adds the characters of each value (without line feeds) to the font of its text.
void add_value_characters(std::map<int, std::set<char16_t>>& chars, const TextTable& table,
                          const std::vector<WildcardValue>& values);

// C++ source of texts::data::wildcard_values (declared in TextData.h).
std::string wildcard_values_source(const std::vector<WildcardValue>& values);

}  // namespace textgen
