/*
 * Turns a TAB-separated table of sample wildcard values into checked records, then into extra font
 * characters and C++ source. The reader collects errors in its result instead of stopping at the
 * first, and a row joins the values only after passing its checks. The two output functions take
 * the records without checking them again, so errors must be looked at before they are called. No
 * state is kept between calls.
 */
#include "WildcardValues.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace textgen {

namespace {

// Empty fields are kept: "5", TAB, TAB, "x" gives three fields with an empty second. Even an empty
// line gives one field, so fields[0] always exists.
std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

const TextRow* row_of(const TextTable& table, int id) {
    for (const TextRow& row : table.rows) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

std::string cpp_string(const std::u16string& text) {
    std::string out = "u\"";
    for (char16_t c : text) {
        // A question mark is escaped too, so that two in a row cannot start a trigraph in the
        // generated source.
        if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\' && c != u'?') {
            out += char(c);
        } else {
            char buf[12];
            std::snprintf(buf, sizeof buf, "\\u%04X", unsigned(c));
            out += buf;
        }
    }
    return out + "\"";
}

std::string cpp_narrow(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

// Reports at most one error per row. Values and errors can both be filled, and rows that repeat an
// id are all kept.
ValuesResult read_wildcard_values(std::istream& in, const std::string& source, const TextTable& table) {
    ValuesResult result;
    std::string line;
    int number = 0;
    bool header = true;
    while (std::getline(in, line)) {
        ++number;
        // A CRLF file would otherwise leave the carriage return in the last field, and the column
        // name "what" would not match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](const std::string& message) {
            result.errors.push_back(source + ":" + std::to_string(number) + ": " + message);
        };
        const std::vector<std::string> fields = split_tabs(line);
        if (header) {
            // Cleared even when the names are wrong, so a bad column line is reported once and the
            // rows after it are still checked.
            header = false;
            if (fields.size() != 4 || fields[0] != "id" || fields[1] != "value1" || fields[2] != "value2" ||
                fields[3] != "what") {
                fail("the first line must name the columns id, value1, value2, what");
            }
            continue;
        }
        if (fields.size() < 2 || fields.size() > 4) {
            fail("a row needs 2 to 4 fields separated by TABs, not " + std::to_string(fields.size()));
            continue;
        }
        WildcardValue v;
        v.line = number;
        char* end = nullptr;
        const long id = std::strtol(fields[0].c_str(), &end, 10);
        // "12x" is refused because parsing stops at the "x". An empty field needs its own test, as
        // its end pointer already stands on the terminator.
        if (fields[0].empty() || *end != '\0' || id < 0 || id >= kTextCount) {
            fail("'" + fields[0] + "' is not a text id 0-" + std::to_string(kTextCount - 1));
            continue;
        }
        v.id = int(id);
        std::string error;
        if (!decode_wording(fields[1], v.value1, error) ||
            (fields.size() > 2 && !decode_wording(fields[2], v.value2, error))) {
            fail("text " + fields[0] + ": " + error);
            continue;
        }
        if (fields.size() > 3) v.what = fields[3];
        const TextRow* row = row_of(table, v.id);
        if (!row) {
            fail("text " + fields[0] + " is not in the text table");
            continue;
        }
        const auto wildcards = std::count(row->words[0].begin(), row->words[0].end(), kWildcard);
        if (v.value1.find(kWildcard) != std::u16string::npos || v.value2.find(kWildcard) != std::u16string::npos) {
            fail("text " + fields[0] + ": a value cannot hold a wildcard");
        } else if (wildcards == 0) {
            fail("text " + fields[0] + " has no wildcard");
        } else if (wildcards == 1 && !v.value2.empty()) {
            // With two wildcards, either value may be empty but not both.
            fail("text " + fields[0] + " has one wildcard but two values");
        } else if (v.value1.empty() && v.value2.empty()) {
            fail("text " + fields[0] + ": no value");
        } else {
            result.values.push_back(std::move(v));
        }
    }
    // Still set only when the input held nothing but blank and # lines.
    if (header) result.errors.push_back(source + ": no column line");
    return result;
}

ValuesResult read_wildcard_values_file(const std::string& path, const TextTable& table) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ValuesResult r;
        r.errors.push_back(path + ": cannot open");
        return r;
    }
    return read_wildcard_values(in, path, table);
}

void add_value_characters(std::map<int, std::set<char16_t>>& chars, const TextTable& table,
                          const std::vector<WildcardValue>& values) {
    for (const WildcardValue& v : values) {
        const TextRow* row = row_of(table, v.id);
        // Values whose id this table lacks add nothing.
        if (!row) continue;
        for (const std::u16string* text : {&v.value1, &v.value2}) {
            for (char16_t c : *text) {
                if (c != u'\n') chars[row->font].insert(c);
            }
        }
    }
}

// The generated text has no includes, so it must follow source that already declares
// WildcardValue.
std::string wildcard_values_source(const std::vector<WildcardValue>& values) {
    std::ostringstream out;
    out << "\nnamespace texts::data {\n\nconst WildcardValue wildcard_values[] = {\n";
    for (const WildcardValue& v : values) {
        out << "    {" << v.id << ", " << cpp_string(v.value1) << ", " << cpp_string(v.value2) << ", "
            << cpp_narrow(v.what) << "},\n";
    }
    out << "};\nconst int wildcard_value_count = " << values.size() << ";\n\n} // namespace texts::data\n";
    return out.str();
}

}  // namespace textgen
