// translation-kit: the translators' kit of the instrument's texts.
//
//   translation-kit export --table texts.tsv --shots GALLERY_DIR --states STATES_DIR --out DIR
//       writes DIR/qrt9-LANG.xlf (XLIFF 1.2) for the seven languages besides
//       English, DIR/context/ID.png for every text the gallery shows, and
//       DIR/index.html.
//   translation-kit import --table texts.tsv --shots GALLERY_DIR --states STATES_DIR --faces font-faces.tsv
//                          [--language CODE] FILE.xlf
//       checks every unit of FILE and only when all pass writes its language's
//       column of the table; otherwise prints one line per problem and
//       changes nothing (exit code 1).
//
// GALLERY_DIR is a gallery run (tools/gallery/gallery.sh) in the eight
// languages: the boxes come from its tree dumps, the pictures from its shots.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ImportCheck.h"
#include "resources/fonts/InstrumentFonts.h"
#include "KitExport.h"
#include "Languages.h"
#include "TableColumn.h"
#include "Typefaces.h"

namespace fs = std::filesystem;
using namespace translation_kit;

namespace {

bool read_file(const std::string& path, std::string& out)
{
    // Binary mode keeps the bytes as they are, line ends included, which matters because the
    // import compares and rewrites the table's text as a whole.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    // An empty file counts as read and gives an empty string.
    return bool(in) || in.eof();
}

bool write_file(const std::string& path, const std::string& content)
{
    // The content goes to a neighbour first, texts.tsv.new for texts.tsv, and replaces the real
    // file only once fully written. A failed write therefore leaves the old file as it was.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    return !ec;
}

// Passed as a callback to the export functions and the import check, which look up fonts by index
// through it.
const kit::FontData* font_of(int index) { return qrt9::font_of_index(index); }

int usage()
{
    std::fprintf(stderr,
                 "usage: translation-kit export --table FILE --shots DIR --states DIR --out DIR\n"
                 "       translation-kit import --table FILE --shots DIR --states DIR --faces FILE [--language CODE] "
                 "FILE.xlf\n");
    // Exit code 2 stands for a wrong command line; failures while working return 1.
    return 2;
}

bool read_table(const std::string& path, std::string& text, textgen::TextTable& table)
{
    // Hands back both the raw text and the parsed table: the import checks against the table but
    // builds the new column from the text.
    if (!read_file(path, text)) {
        std::fprintf(stderr, "translation-kit: cannot read the text table %s\n", path.c_str());
        return false;
    }
    std::istringstream in(text);
    textgen::ReadResult r = textgen::read_text_table(in, path);
    // Prints all errors before refusing, so they can be corrected in one go. The caller's table is
    // assigned only when there are none.
    for (const std::string& e : r.errors) std::fprintf(stderr, "translation-kit: %s\n", e.c_str());
    if (!r.errors.empty()) return false;
    table = std::move(r.table);
    return true;
}

Sightings gallery(const std::string& shots, const std::string& states, bool& ok)
{
    std::vector<std::string> missing;
    Sightings s = read_gallery_sightings(shots, states, missing);
    for (const std::string& m : missing) std::fprintf(stderr, "translation-kit: no tree dump %s\n", m.c_str());
    // An empty list of missing dumps is not enough, since a folder without states could leave
    // nothing to miss. The sightings are returned either way, so callers must test ok before using
    // them.
    ok = missing.empty() && !gallery_states(states).empty();
    if (gallery_states(states).empty())
        std::fprintf(stderr, "translation-kit: no gallery states in %s\n", states.c_str());
    return s;
}

int run_export(std::map<std::string, std::string>& o)
{
    std::string text;
    textgen::TextTable table;
    if (!read_table(o["--table"], text, table)) return 1;
    bool ok = false;
    const Sightings sightings = gallery(o["--shots"], o["--states"], ok);
    if (!ok) return 1;
    const std::string out = o["--out"];
    std::error_code ec;
    // The error code is not examined here; if the output folder cannot be made, the first
    // write_file into it fails and ends the export.
    fs::create_directories(out + "/context", ec);
    // Index 0 is the source language, which needs no file of its own; the import refuses it
    // likewise.
    for (int l = 1; l < kLanguageCount; ++l) {
        const std::string path = out + "/qrt9-" + kLanguages[l].code + ".xlf";
        if (!write_file(path, write_xliff(language_file(table, l, sightings, font_of)))) {
            std::fprintf(stderr, "translation-kit: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    int pictures = 0;
    // Keeps each decoded screenshot by its path, because many texts can be seen on the same one
    // and each needs only its own context picture from it.
    std::map<std::string, kit::Picture> shots;
    for (const textgen::TextRow& row : table.rows) {
        const Sighting* s = picture_sighting(sightings, row.id);
        // A text the gallery does not show gets no picture; that is not an error, and the final
        // count leaves it out.
        if (!s) continue;
        const std::string shot_path = o["--shots"] + "/" + s->state + "-" + kLanguages[s->language].code + ".png";
        auto shot = shots.find(shot_path);
        if (shot == shots.end()) {
            std::string error;
            kit::Picture p;
            if (!kit::readPng(shot_path, p, error)) {
                std::fprintf(stderr, "translation-kit: %s\n", error.c_str());
                return 1;
            }
            shot = shots.emplace(shot_path, std::move(p)).first;
        }
        std::string error;
        if (!kit::writePng(out + "/" + context_picture_name(row.id), context_picture(shot->second, *s), error)) {
            std::fprintf(stderr, "translation-kit: %s\n", error.c_str());
            return 1;
        }
        ++pictures;
    }
    // Written last, after the XLIFF files and pictures. An earlier failure returns before this
    // point and leaves the files already written in place.
    if (!write_file(out + "/index.html", index_page(table, sightings, font_of))) {
        std::fprintf(stderr, "translation-kit: cannot write %s/index.html\n", out.c_str());
        return 1;
    }
    std::printf("translation-kit: %s: %d XLIFF files of %zu units, %d texts with context pictures\n", out.c_str(),
                kLanguageCount - 1, table.rows.size(), pictures);
    return 0;
}

int run_import(std::map<std::string, std::string>& o, const std::string& file)
{
    std::string xliff;
    if (!read_file(file, xliff)) {
        std::fprintf(stderr, "translation-kit: cannot read %s\n", file.c_str());
        return 1;
    }
    std::string text;
    textgen::TextTable table;
    if (!read_table(o["--table"], text, table)) return 1;
    bool ok = false;
    const Sightings sightings = gallery(o["--shots"], o["--states"], ok);
    if (!ok) return 1;
    // Declared outside the try block because the check below still uses it through the lambda.
    std::unique_ptr<Typefaces> faces;
    try {
        faces = std::make_unique<Typefaces>(o["--faces"]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "translation-kit: %s\n", e.what());
        return 1;
    }
    ImportContext context;
    // The context refers to faces and sightings without owning them, so both must outlive
    // check_import.
    context.typeface_has = [&](int font, char16_t c) { return faces->has(font, c); };
    context.font_of = font_of;
    context.sightings = &sightings;
    // The language: --language, else the file's name (qrt9-LANG.xlf), else the file's own.
    std::string code = o["--language"];
    const std::string stem = fs::path(file).stem().string();
    // For qrt9-xx.xlf the stem is qrt9-xx, and dropping its first five characters leaves xx. A
    // name without that prefix leaves the code empty, and expected_language keeps its default.
    if (code.empty() && stem.rfind("qrt9-", 0) == 0) code = stem.substr(5);
    if (!code.empty()) {
        context.expected_language = language_of(code);
        // Refuses index 0 along with negative results, so the source column cannot be the target
        // of an import.
        if (context.expected_language <= 0) {
            std::fprintf(stderr, "translation-kit: '%s' is not one of the seven languages to import\n", code.c_str());
            return 2;
        }
    }
    const ImportResult result = check_import(xliff, table, context);
    // A single problem stops the import before anything is written, so the table never receives
    // part of a file.
    if (!result.problems.empty()) {
        for (const ImportProblem& p : result.problems)
            std::fprintf(stderr, "translation-kit: %s: %s\n", file.c_str(), describe(p).c_str());
        std::fprintf(stderr, "translation-kit: %zu problem(s); %s is unchanged\n", result.problems.size(),
                     o["--table"].c_str());
        return 1;
    }
    const std::string updated = with_language_column(text, result.language, result.wordings);
    int changed = 0;
    for (const textgen::TextRow& row : table.rows) {
        const auto w = result.wordings.find(row.id);
        // Compares with the rows as they were read, since the parsed table is not altered. Rows
        // without a wording in the result are not counted.
        if (w != result.wordings.end() && w->second != row.words[result.language]) ++changed;
    }
    // When the new text equals the old one the table is not written at all, and the import still
    // succeeds.
    if (updated != text && !write_file(o["--table"], updated)) {
        std::fprintf(stderr, "translation-kit: cannot write %s\n", o["--table"].c_str());
        return 1;
    }
    std::printf("translation-kit: %s: %zu units checked, %d %s text(s) changed in %s\n", file.c_str(),
                result.wordings.size(), changed, kLanguages[result.language].name, o["--table"].c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return usage();
    const std::string command = argv[1];
    std::map<std::string, std::string> options;
    std::string file;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--", 0) == 0) {
            // Every option takes the following argument as its value, whatever it looks like; a
            // repeated option keeps the last value.
            if (i + 1 >= argc) return usage();
            options[arg] = argv[++i];
        } else if (file.empty()) {
            file = arg;
        } else {
            return usage();
        }
    }
    for (const char* required : {"--table", "--shots", "--states"}) {
        // Indexing the map creates an empty entry for an option not given, so one test covers both
        // a missing and an empty value.
        if (options[required].empty()) return usage();
    }
    // The export refuses a file argument and the import demands one; any other combination or
    // command falls through to the usage text.
    if (command == "export" && !options["--out"].empty() && file.empty()) return run_export(options);
    if (command == "import" && !options["--faces"].empty() && !file.empty()) return run_import(options, file);
    return usage();
}
