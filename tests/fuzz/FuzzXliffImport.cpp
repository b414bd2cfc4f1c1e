// Arbitrary files through the translators' import: the XLIFF reader and the
// checks against the instrument's own text table. Nothing crashes or reads
// another file; every problem is one line of the report; a file with no
// problem gives wordings only for texts of the table, in one of the seven
// translated languages, with the English wildcards and not empty; a file the
// reader takes is written back and read again to the same units.

#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzCheck.h"
#include "ImportCheck.h"
#include "TextTable.h"
#include "Xliff.h"

namespace {

const textgen::TextTable& table()
{
    static const textgen::TextTable t = [] {
        textgen::ReadResult r = textgen::read_text_table_file(QRT9_TEXT_TABLE);
        FUZZ_CHECK(r.errors.empty() && !r.table.rows.empty());
        return r.table;
    }();
    return t;
}

int wildcards(const std::u16string& s)
{
    int n = 0;
    for (char16_t c : s) n += c == u'\u0002';
    return n;
}

void check_round_trip(const translation_kit::XliffFile& file)
{
    const translation_kit::XliffRead again = translation_kit::read_xliff(translation_kit::write_xliff(file));
    FUZZ_CHECK(again.error.empty());
    FUZZ_CHECK(again.file.target_language == file.target_language);
    FUZZ_CHECK(again.file.units.size() == file.units.size());
    for (std::size_t i = 0; i < file.units.size(); ++i) {
        const translation_kit::XliffUnit& a = file.units[i];
        const translation_kit::XliffUnit& b = again.file.units[i];
        if (!a.error.empty()) continue;
        FUZZ_CHECK(b.error.empty());
        FUZZ_CHECK(a.id == b.id && a.resname == b.resname && a.source == b.source);
        FUZZ_CHECK(a.has_target == b.has_target && a.target == b.target && a.state == b.state);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const translation_kit::XliffRead read = translation_kit::read_xliff(text);
    if (read.error.empty()) {
        check_round_trip(read.file);
    } else {
        FUZZ_CHECK(read.error.find('\n') == std::string::npos);
    }

    translation_kit::ImportContext context;
    context.typeface_has = [](int, char16_t c) { return c != u'\uFFFD'; };
    const translation_kit::ImportResult result = translation_kit::check_import(text, table(), context);
    for (const translation_kit::ImportProblem& p : result.problems) {
        FUZZ_CHECK(!p.problem.empty());
        const std::string line = translation_kit::describe(p);
        if (line.empty() || line.find('\n') != std::string::npos) {
            std::fprintf(stderr, "a problem's report is not one line: [%s]\n", line.c_str());
            FUZZ_CHECK(false);
        }
    }
    if (!result.problems.empty()) return 0;
    FUZZ_CHECK(read.error.empty());
    FUZZ_CHECK(result.language >= 1 && result.language <= 7);
    for (const auto& [id, wording] : result.wordings) {
        const textgen::TextRow* row = nullptr;
        for (const textgen::TextRow& r : table().rows) {
            if (r.id == id) row = &r;
        }
        FUZZ_CHECK(row != nullptr);
        FUZZ_CHECK(!wording.empty());
        FUZZ_CHECK(wildcards(wording) == wildcards(row->words[0]));
        FUZZ_CHECK(wording.find(u'\t') == std::u16string::npos);
    }
    return 0;
}
