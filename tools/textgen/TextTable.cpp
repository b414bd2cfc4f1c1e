/*
 * Turns the tab-separated table source into rows, and converts wordings between the file's
 * notation, UTF-16 and UTF-8. The file reader opens a stream and passes it to read_text_table,
 * which splits each line, parses the leading fields and sends the language fields through
 * decode_wording. Problems are collected as messages rather than thrown, so one run reports faults
 * from many lines. encode_wording goes the opposite way and builds on to_utf8, which also serves
 * callers that write messages and files.
 */
#include "TextTable.h"

#include <fstream>
#include <sstream>

namespace textgen {

// The order is the language number: field 4 + n of a row goes into words[n], and header_line
// demands the columns in this order.
const std::array<const char*, kLanguageCount> kLanguageColumns = {"en", "it", "fr", "de", "cn", "pt", "es", "ru"};

namespace {

// Empty fields are kept, so an empty wording still counts: "a", two tabs and "b" give three
// fields, and a trailing tab gives an empty last one. The result has at least one field.
std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

std::string header_line() {
    std::string h = "id\tname\tfont\talign";
    for (const char* lang : kLanguageColumns) h += std::string("\t") + lang;
    return h;
}

// A decimal number without sign or padding tricks; false when the field is not one.
bool parse_number(const std::string& field, int& value) {
    // Six digits at most keep the value at 999999 or below, so the sum cannot overflow an int.
    if (field.empty() || field.size() > 6) return false;
    value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
        // A failure further on leaves the digits read so far in value ("12x" leaves 12), so
        // callers must go by the return value.
        value = value * 10 + (c - '0');
    }
    return true;
}

// A name usable as a C++ identifier: a lower-case letter, then lower-case
// letters, digits and single underscores, not ending in one.
bool valid_name(const std::string& field) {
    // The first character must be a letter, which also means that field[i - 1] below is never read
    // at i = 0.
    if (field.empty() || field.size() > 48 || field[0] < 'a' || field[0] > 'z' || field.back() == '_') return false;
    for (size_t i = 0; i < field.size(); ++i) {
        char c = field[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c == '_' && field[i - 1] != '_');
        if (!ok) return false;
    }
    return true;
}

// The match is exact and case-sensitive; align keeps its old value on failure.
bool parse_align(const std::string& field, Align& align) {
    if (field == "left") align = Align::Left;
    else if (field == "centre") align = Align::Centre;
    else if (field == "right") align = Align::Right;
    else return false;
    return true;
}

// Reads one UTF-8 character at `pos`; false on a malformed or overlong sequence.
bool next_utf8(const std::string& s, size_t& pos, char32_t& c) {
    // Plain char may be signed; without the cast a byte such as 0xC3 could be negative and pass
    // for ASCII.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    int extra;
    // The smallest code point that needs this sequence length; anything lower is an overlong form.
    char32_t min;
    if (b0 < 0x80) {
        c = b0;
        pos += 1;
        return true;
    }
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
        min = 0x10000;
    } else return false;
    // pos + extra is the index of the last byte needed, so a sequence cut off by the end of the
    // string stops here before it is read.
    if (pos + extra >= s.size()) return false;
    for (int i = 1; i <= extra; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) return false;
        // Each following byte adds six bits: C3 A9 starts with 3 and becomes (3 << 6) | 0x29 =
        // 0xE9.
        c = (c << 6) | (b & 0x3F);
    }
    // C0 80, for instance, decodes to 0, below its minimum of 0x80. Refusing surrogates as well
    // keeps halves of pairs out of the decoded text.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    // pos moves only on success, so after a failure it still marks the start of the bad character.
    pos += extra + 1;
    return true;
}

// This covers U+0002 too, so a wildcard can enter a wording only through the "<>" notation.
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

const char* align_name(Align align) {
    switch (align) {
    case Align::Left: return "left";
    case Align::Centre: return "centre";
    case Align::Right: return "right";
    }
    return "?";
}

bool decode_wording(const std::string& field, std::u16string& out, std::string& error) {
    out.clear();
    size_t pos = 0;
    while (pos < field.size()) {
        char ch = field[pos];
        // Comparing single bytes works here because the bytes of a multi-byte UTF-8 character are
        // all 0x80 or above.
        if (ch == '\\') {
            if (pos + 1 >= field.size()) {
                error = "a lone backslash at the end";
                return false;
            }
            char e = field[pos + 1];
            if (e == 'n') out.push_back(u'\n');
            else if (e == '\\') out.push_back(u'\\');
            else if (e == '<') out.push_back(u'<');
            else {
                error = std::string("unknown escape \\") + e;
                return false;
            }
            pos += 2;
            continue;
        }
        // A "<" without ">" after it is an ordinary character. "\<>" gives a literal "<>", because
        // the escape has consumed the "<" before this test sees the ">".
        if (ch == '<' && pos + 1 < field.size() && field[pos + 1] == '>') {
            out.push_back(kWildcard);
            pos += 2;
            continue;
        }
        // next_utf8 moves pos past the character, while the range and control messages below need
        // its start.
        size_t at = pos;
        char32_t c;
        if (!next_utf8(field, pos, c)) {
            error = "malformed UTF-8 at byte " + std::to_string(at);
            return false;
        }
        // Each character must fit one char16_t; the cast at the end would otherwise cut U+1F600
        // down to U+F600.
        if (c > 0xFFFF) {
            error = "a character outside the 16-bit range at byte " + std::to_string(at);
            return false;
        }
        if (is_control(c)) {
            error = "a raw control character at byte " + std::to_string(at) + " (write \\n for a line feed)";
            return false;
        }
        if (c == 0xFEFF) {
            error = "a byte-order mark at byte " + std::to_string(at);
            return false;
        }
        out.push_back(static_cast<char16_t>(c));
    }
    return true;
}

std::string to_utf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            // The low half is then skipped.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) out += static_cast<char>(c);
        else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

ReadResult read_text_table(std::istream& in, const std::string& source) {
    ReadResult result;
    auto fail = [&](int line, const std::string& message) {
        result.errors.push_back(source + ":" + std::to_string(line) + ": " + message);
    };
    std::string line;
    int number = 0;
    bool header_seen = false;
    while (std::getline(in, line)) {
        // Skipped lines are counted too, so the numbers in messages match those of an editor.
        ++number;
        // Accepts files with CR LF line ends; a remaining CR would end up in the last language's
        // field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (!header_seen) {
            header_seen = true;
            // A wrong column line is reported once and reading goes on, with fields still taken by
            // position.
            if (line != header_line()) fail(number, "the first line must name the columns: " + header_line());
            continue;
        }
        std::vector<std::string> fields = split_tabs(line);
        const size_t expected = 4 + kLanguageCount;
        // Without the exact count the indexing below could run past the fields, so the row is
        // dropped at once. Later errors only clear ok, so that one row can report several.
        if (fields.size() != expected) {
            fail(number, std::to_string(fields.size()) + " fields, expected " + std::to_string(expected));
            continue;
        }
        TextRow row;
        row.line = number;
        bool ok = true;
        if (!parse_number(fields[0], row.id)) {
            fail(number, "id '" + fields[0] + "' is not a number");
            ok = false;
        }
        if (valid_name(fields[1])) row.name = fields[1];
        else {
            fail(number, "name '" + fields[1] + "' is not a lower-case identifier (a-z, 0-9, single '_')");
            ok = false;
        }
        // A parsed number has no sign, so only the upper limit needs a test.
        if (!parse_number(fields[2], row.font) || row.font >= kFontCount) {
            fail(number, "font '" + fields[2] + "' is not a font id 0-" + std::to_string(kFontCount - 1));
            ok = false;
        }
        if (!parse_align(fields[3], row.align)) {
            fail(number, "alignment '" + fields[3] + "' is not left, centre or right");
            ok = false;
        }
        for (int lang = 0; lang < kLanguageCount; ++lang) {
            std::string error;
            if (!decode_wording(fields[4 + lang], row.words[lang], error)) {
                fail(number, std::string(kLanguageColumns[lang]) + ": " + error);
                ok = false;
            }
        }
        // Rules across rows, such as repeated ids, are not checked here; check_text_table does
        // that.
        if (ok) result.table.rows.push_back(std::move(row));
    }
    if (!header_seen) fail(number, "no column line and no rows");
    return result;
}

std::string encode_wording(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == kWildcard) out += "<>";
        else if (c == u'\n') out += "\\n";
        else if (c == u'\\') out += "\\\\";
        else if (c == u'<' && i + 1 < text.size() && text[i + 1] == u'>') out += "\\<";
        else out += to_utf8(std::u16string(1, c));
    }
    return out;
}

ReadResult read_text_table_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ReadResult result;
        result.errors.push_back(path + ": cannot be opened");
        return result;
    }
    return read_text_table(in, path);
}

}  // namespace textgen
