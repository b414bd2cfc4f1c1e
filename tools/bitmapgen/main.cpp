// bitmapgen: rasterises SVG artwork (or reads PNG pictures) at exact sizes
// into a bitmap database of the kit, as C++ source; or renders one SVG into a
// PNG file. Run `bitmapgen --help` for the options.
#include "BitmapSource.h"
#include "GenUtil.h"
#include "RasterImage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using genutil::GenError;

const char usage[] = "usage: bitmapgen --name IDENT --out-cpp FILE --out-header FILE [--header-include PATH]\n"
                     "                 [--namespace NS] --bitmap ID FILE WIDTH HEIGHT ARGB8888|RGB565 ...\n"
                     "       bitmapgen --to-png FILE.svg WIDTH HEIGHT OUT.png\n"
                     "The first form writes a database indexed by bitmap id (ids 0 .. n-1, each once);\n"
                     "FILE is an .svg (rendered at WIDTH x HEIGHT) or a .png (which must be that size).\n"
                     "RGB565 has no alpha: transparent parts come out as if laid over black.\n"
                     "The second form renders an SVG picture into an RGBA PNG file.\n";

// Both picture sides pass through here, so the bounds 1 and 4096 hold for PNG rendering and
// database entries alike; what names the value for the error text.
int parseSize(const std::string& text, const std::string& what)
{
    return static_cast<int>(genutil::parseNumber(text, 1, 4096, what));
}

int toPng(int argc, char** argv)
{
    // The count includes the program name and --to-png itself: bitmapgen --to-png a.svg 64 32
    // a.png gives argc 6, with the SVG in argv[2] and the output in argv[5].
    if (argc != 6) {
        throw GenError("--to-png needs FILE.svg WIDTH HEIGHT OUT.png");
    }
    const int width = parseSize(argv[3], "width");
    const int height = parseSize(argv[4], "height");
    bitmapgen::writePng(argv[5], bitmapgen::rasterizeSvg(argv[2], width, height));
    return 0;
}

int database(int argc, char** argv)
{
    bitmapgen::DatabaseOutput out;
    std::string outCpp;
    std::string outHeader;
    std::vector<bitmapgen::BitmapEntry> entries;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--bitmap") {
            // The last of the five values sits at i + 5, which must still be below argc. With
            // --bitmap at index 1, argc has to be at least 7.
            if (i + 5 >= argc) {
                throw GenError("--bitmap needs ID FILE WIDTH HEIGHT FORMAT");
            }
            bitmapgen::BitmapEntry e;
            e.id = static_cast<int>(genutil::parseNumber(argv[i + 1], 0, 65534, "bitmap id"));
            e.file = argv[i + 2];
            const std::string what = "bitmap " + std::to_string(e.id);
            e.width = parseSize(argv[i + 3], what + " width");
            e.height = parseSize(argv[i + 4], what + " height");
            const std::string format = argv[i + 5];
            if (format == "ARGB8888") {
                e.format = bitmapgen::PixelFormat::ARGB8888;
            } else if (format == "RGB565") {
                e.format = bitmapgen::PixelFormat::RGB565;
            } else {
                throw GenError(what + ": format '" + format + "' is neither ARGB8888 nor RGB565");
            }
            entries.push_back(e);
            // Together with the loop's own ++i this passes the option and its five values: from
            // --bitmap at 7 the next argument looked at is 13.
            i += 5;
            continue;
        }
        // The value is demanded before the option's name is looked at, so an unknown option
        // standing last ends here too, which is why the message leaves both causes open.
        if (i + 1 >= argc) {
            throw GenError("option " + arg + " needs a value (or is unknown)");
        }
        const std::string value = argv[++i];
        if (arg == "--name") {
            out.name = value;
        } else if (arg == "--namespace") {
            out.nameSpace = value;
        } else if (arg == "--out-cpp") {
            outCpp = value;
        } else if (arg == "--out-header") {
            outHeader = value;
        } else if (arg == "--header-include") {
            out.headerInclude = value;
        } else {
            throw GenError("unknown option " + arg + " (see --help)");
        }
    }
    // Checks wait until the loop is over because options may come in any order; a repeated option
    // other than --bitmap has simply replaced its earlier value.
    if (!genutil::isIdentifier(out.name)) {
        throw GenError("--name must be a C++ identifier, not '" + out.name + "'");
    }
    if (!genutil::isNamespacePath(out.nameSpace)) {
        throw GenError("--namespace '" + out.nameSpace + "' is not a C++ namespace");
    }
    if (outCpp.empty() || outHeader.empty()) {
        throw GenError("--out-cpp and --out-header are needed");
    }
    if (entries.empty()) {
        throw GenError("no --bitmap given");
    }
    // The default is derived from the --out-header path, so this has to follow the check that the
    // path was given.
    if (out.headerInclude.empty()) {
        out.headerInclude = genutil::baseName(outHeader);
    }
    // The database is indexed by id, so after sorting and the checks below an entry's position
    // equals its id, in whatever order the command line gave them.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    for (size_t i = 0; i < entries.size(); ++i) {
        // Duplicates are tested first: ids 0, 1, 1 would otherwise fail the next check at i = 2
        // and be reported as a missing id 2.
        if (i > 0 && entries[i].id == entries[i - 1].id) {
            throw GenError("bitmap id " + std::to_string(entries[i].id) + " is given twice");
        }
        // In a sorted list without duplicates the first mismatch is the smallest missing id: 0, 2
        // stops at i = 1 and names id 1.
        if (entries[i].id != static_cast<int>(i)) {
            throw GenError("bitmap id " + std::to_string(i) + " is missing: ids must run 0 .. n-1");
        }
    }
    // images[i] belongs to entries[i]. All pictures are loaded before the first output is written,
    // so an exception while loading leaves both output files untouched.
    std::vector<bitmapgen::RasterImage> images;
    for (const auto& e : entries) {
        images.push_back(bitmapgen::loadPicture(e.file, e.width, e.height));
    }
    genutil::writeFile(outHeader, bitmapgen::databaseHeader(out, entries.size()));
    genutil::writeFile(outCpp, bitmapgen::databaseSource(out, entries, images));
    return 0;
}

// Only the first argument selects a mode; --help or --to-png further along is handled by database
// as an ordinary option and rejected.
int run(int argc, char** argv)
{
    if (argc >= 2 && std::string(argv[1]) == "--help") {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc >= 2 && std::string(argv[1]) == "--to-png") {
        return toPng(argc, argv);
    }
    return database(argc, argv);
}

}  // namespace

int main(int argc, char** argv) { return genutil::runReportingErrors("bitmapgen", run, argc, argv); }
