/*
 * Copies the table's text line by line and replaces one field in the rows whose wording changes.
 * Comments, empty lines and the header pass through untouched.
 */
#include "TableColumn.h"

#include <vector>

#include "TextTable.h"

namespace translation_kit {

std::string with_language_column(const std::string& tsv, int language, const std::map<int, std::u16string>& wordings)
{
    std::string out;
    out.reserve(tsv.size());
    bool header_seen = false;
    size_t pos = 0;
    while (pos < tsv.size()) {
        size_t end = tsv.find('\n', pos);
        const size_t next = end == std::string::npos ? tsv.size() : end + 1;
        if (end == std::string::npos) end = tsv.size();
        std::string line = tsv.substr(pos, end - pos);
        // The line feed and any carriage return are set aside and put back, so mixed endings
        // survive and a last line without a line feed gains none.
        const std::string ending = tsv.substr(end, next - end);
        pos = next;
        const bool cr = !line.empty() && line.back() == '\r';
        if (cr) line.pop_back();
        if (line.empty() || line[0] == '#' || !header_seen) {
            // The first line that is neither empty nor a comment is the header.
            if (!line.empty() && line[0] != '#') header_seen = true;
            out += line + (cr ? "\r" : "") + ending;
            continue;
        }
        std::vector<std::string> fields;
        size_t from = 0;
        for (;;) {
            const size_t tab = line.find('\t', from);
            fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        // Four fields come before the wordings, English first: language 4 is field 8.
        const size_t column = 4 + size_t(language);
        int id = -1;
        try {
            id = std::stoi(fields[0]);
        } catch (...) {
        }
        const auto w = wordings.find(id);
        std::u16string now;
        std::string error;
        // Compares decoded wordings, so a field spelled differently but meaning the same keeps its
        // bytes. A field that does not decode is replaced; a row too short for the column is left
        // alone.
        if (w != wordings.end() && column < fields.size() &&
            !(textgen::decode_wording(fields[column], now, error) && now == w->second)) {
            fields[column] = textgen::encode_wording(w->second);
            line.clear();
            for (size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
        }
        out += line + (cr ? "\r" : "") + ending;
    }
    return out;
}

}  // namespace translation_kit
