#pragma once
// The instrument's text table as read from its editable source: one row per
// text id with its name in the code, its font, alignment and the wording in eight languages,
// decoded from the file's notation into UTF-16.
#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace textgen {

constexpr int kLanguageCount = 8;
constexpr int kTextCount = 390;
constexpr int kFontCount = 14;
constexpr char16_t kWildcard = 0x0002;

// Column names of the languages, in language-number order.
extern const std::array<const char*, kLanguageCount> kLanguageColumns;

enum class Align : uint8_t { Left = 0, Centre = 1, Right = 2 };

struct TextRow {
    int line = 0;  // line in the source, for messages
    int id = 0;
    std::string name;  // the id's name in the code (TextId::name): lower case, digits and '_'
    int font = 0;
    Align align = Align::Left;
    std::array<std::u16string, kLanguageCount> words;
};

struct TextTable {
    std::vector<TextRow> rows;  // in file order
};

struct ReadResult {
    TextTable table;
    std::vector<std::string> errors;  // "source:line: message"; empty when the file is sound
};

// Reads the table. Lines starting with '#' and empty lines are skipped; the
// first other line must name the columns; every row needs exactly
// 4 + kLanguageCount TAB-separated fields. A row with an error is reported
// and left out; reading goes on so that all errors are listed at once.
ReadResult read_text_table(std::istream& in, const std::string& source);
ReadResult read_text_table_file(const std::string& path);

// Decodes one field: UTF-8 with the notation "<>" (wildcard U+0002),
// "\n" (line feed), "\\" (backslash) and "\<" (a literal '<'). Rejects
// malformed UTF-8, characters outside the 16-bit range, raw control
// characters and unknown escapes. On error returns false and says why.
bool decode_wording(const std::string& field, std::u16string& out, std::string& error);

// The other way: a wording in the file's notation, so that decoding it gives
// `text` back (line feeds as "\n", wildcards as "<>", a literal "<" before
// ">" as "\<", backslashes doubled).
std::string encode_wording(const std::u16string& text);

// UTF-16 -> UTF-8, for messages and generated files (lone surrogates become U+FFFD).
std::string to_utf8(const std::u16string& text);

const char* align_name(Align align);

}  // namespace textgen
