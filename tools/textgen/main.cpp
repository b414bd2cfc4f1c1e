// textgen: checks the instrument's text table and writes, into the build
// tree, the C++ text data and one UTF-8 file per font id with the characters
// that font's texts use.
//
//   textgen --table texts.tsv [--values wildcard_values.tsv] [--out-cpp TextData.cpp] [--out-ids TextIds.h] [--chars-dir DIR]
//           [--pseudo-english]
//
// --pseudo-english writes the data and the characters with the English texts
// pseudo-localised (the pseudo review's build); the ids header keeps the
// English wording.
// Without outputs it only checks. Exit code 1 on any error in the table.
#include <cstdio>
#include <fstream>
#include <string>

#include "PseudoLanguage.h"
#include "TextPool.h"
#include "TextTable.h"
#include "TextTableCheck.h"
#include "WildcardValues.h"

namespace {

// The stream is closed before the test because buffered data may reach the disk only then, so a
// full disk shows up here. A failed open leaves the stream in error as well, and the one test
// catches both.
bool write_file(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out) {
        std::fprintf(stderr, "textgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

int usage() {
    std::fprintf(stderr, "usage: textgen --table FILE [--values FILE] [--out-cpp FILE] [--out-ids FILE] [--chars-dir "
                         "DIR] [--pseudo-english]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string table_path, values_path, out_cpp, out_ids, chars_dir;
    bool pseudo = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--pseudo-english") {
            pseudo = true;
            continue;
        }
        if (i + 1 >= argc) return usage();
        if (arg == "--table") table_path = argv[++i];
        else if (arg == "--out-cpp") out_cpp = argv[++i];
        else if (arg == "--out-ids") out_ids = argv[++i];
        else if (arg == "--chars-dir") chars_dir = argv[++i];
        else if (arg == "--values") values_path = argv[++i];
        else return usage();
    }
    if (table_path.empty()) return usage();

    textgen::ReadResult read = textgen::read_text_table_file(table_path);
    std::vector<std::string> problems = read.errors;
    if (problems.empty()) problems = textgen::check_text_table(read.table);
    if (!problems.empty()) {
        for (const std::string& p : problems) std::fprintf(stderr, "textgen: %s\n", p.c_str());
        std::fprintf(stderr, "textgen: %zu problem(s) in %s\n", problems.size(), table_path.c_str());
        return 1;
    }

    std::vector<textgen::WildcardValue> values;
    if (!values_path.empty()) {
        textgen::ValuesResult v = textgen::read_wildcard_values_file(values_path, read.table);
        for (const std::string& p : v.errors) std::fprintf(stderr, "textgen: %s\n", p.c_str());
        if (!v.errors.empty()) return 1;
        values = std::move(v.values);
    }

    if (!out_ids.empty() && !write_file(out_ids, textgen::text_ids_header(read.table))) return 1;
    if (pseudo) textgen::pseudo_localise_english(read.table);
    if (!out_cpp.empty()) {
        textgen::TextPool pool = textgen::build_text_pool(read.table);
        if (!write_file(out_cpp, textgen::text_data_source(pool) + textgen::wildcard_values_source(values))) return 1;
    }
    if (!chars_dir.empty()) {
        auto all = textgen::font_characters(read.table);
        textgen::add_value_characters(all, read.table, values);
        for (int font = 0; font < textgen::kFontCount; ++font) {
            std::u16string chars;
            if (auto it = all.find(font); it != all.end()) chars.assign(it->second.begin(), it->second.end());
            std::string path = chars_dir + "/font_" + std::to_string(font) + ".txt";
            if (!write_file(path, textgen::to_utf8(chars) + "\n")) return 1;
        }
    }
    return 0;
}
