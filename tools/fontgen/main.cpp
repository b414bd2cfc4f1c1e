// fontgen: renders characters from TrueType faces into a font of the kit, as
// C++ source. Run `fontgen --help` for the options.
#include "CharList.h"
#include "FaceSet.h"
#include "FontBuilder.h"
#include "FontSource.h"
#include "GenUtil.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using genutil::GenError;

// This text is kept by hand beside parseOptions, so an option added or changed there has to be
// changed here too.
const char usage[] =
    "usage: fontgen --name IDENT --out-cpp FILE --out-header FILE [--header-include PATH]\n"
    "               [--namespace NS] --ttf FILE[@INDEX]... --line-height N --baseline N\n"
    "               --bpp 2|4 [--rows packed|byte] [--size PX] [--overflow PX]\n"
    "               [--chars-file FILE]... [--range FIRST-LAST]... [--chars TEXT]...\n"
    "               [--fallback CODE|none] [--ellipsis CODE|none] [--drawn-as CODE=CODE]...\n"
    "Renders every listed character from the first typeface that has it (the\n"
    "others are fallbacks) at the largest pixel size whose glyphs fit the line\n"
    "(or at --size); --overflow lets glyphs reach that many pixels below the\n"
    "line, for lines that leave no room for descenders. --drawn-as 0xBA=0xB0 gives the\n"
    "first character the glyph of the second. Characters no typeface has are left out with a warning, so\n"
    "the font's fallback character stands in for them. CODE: 63, 0x3f or U+003F.\n";

// Collects the command line before any typeface is opened. The three flags tell a metric that was
// given from its default: a baseline of 0 is a valid choice, and bitsPerPixel already starts at 4.
// The pixel size needs no flag, since 0 means that the size is searched for.
struct Options {
    fontgen::FontOutput output;
    fontgen::FontMetrics metrics;
    std::string outCpp;
    std::string outHeader;
    std::vector<std::string> typefaces;
    std::set<uint16_t> chars;
    std::map<uint16_t, uint16_t> drawnAs;
    bool haveLineHeight = false;
    bool haveBaseline = false;
    bool haveBpp = false;
};

// Returns 0 for "none", which the rest of the program reads as no character. Numbers are therefore
// parsed with 1 as the lower bound, keeping 0 free for that meaning.
uint16_t parseCode(const std::string& text, const std::string& what)
{
    if (text == "none") {
        return 0;
    }
    return static_cast<uint16_t>(genutil::parseNumber(text, 1, 0xFFFF, what));
}

// Sets the defaults, reads the arguments as pairs of name and value, and then checks what can be
// judged only once all of them are known. A repeated option with a single value replaces the
// earlier one, while typefaces and characters add up. The order of the --ttf options matters,
// because it becomes the order in which faces are tried. Every fault is thrown as a GenError.
Options parseOptions(int argc, char** argv)
{
    Options o;
    o.output.fallbackChar = '?';
    o.output.ellipsisChar = 0x2026;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Tested before a value is fetched, as it is the one option that takes none. After an
        // option that wants a value it is itself the value: "--name --help" sets the name.
        if (arg == "--help") {
            std::fputs(usage, stdout);
            std::exit(0);
        }
        // The name has not been compared with the known options yet, so a last argument lands here
        // whether it lacks its value or is simply unknown.
        if (i + 1 >= argc) {
            throw GenError("option " + arg + " needs a value (or is unknown)");
        }
        const std::string value = argv[++i];
        if (arg == "--name") {
            o.output.name = value;
        } else if (arg == "--namespace") {
            o.output.nameSpace = value;
        } else if (arg == "--out-cpp") {
            o.outCpp = value;
        } else if (arg == "--out-header") {
            o.outHeader = value;
        } else if (arg == "--header-include") {
            o.output.headerInclude = value;
        } else if (arg == "--ttf") {
            o.typefaces.push_back(value);
        } else if (arg == "--line-height") {
            o.metrics.lineHeight = static_cast<int>(genutil::parseNumber(value, 1, 255, "line height"));
            o.haveLineHeight = true;
        } else if (arg == "--baseline") {
            o.metrics.baseline = static_cast<int>(genutil::parseNumber(value, 0, 255, "baseline"));
            o.haveBaseline = true;
        } else if (arg == "--bpp") {
            o.metrics.bitsPerPixel = static_cast<int>(genutil::parseNumber(value, 2, 4, "bits per pixel"));
            // The numeric bounds 2 and 4 let 3 through, so it is turned away separately.
            if (o.metrics.bitsPerPixel == 3) {
                throw GenError("bits per pixel: 3 is not supported (2 or 4)");
            }
            o.haveBpp = true;
        } else if (arg == "--rows") {
            if (value != "packed" && value != "byte") {
                throw GenError("rows: '" + value + "' is neither packed nor byte");
            }
            o.output.byteAlignedRows = value == "byte";
        } else if (arg == "--size") {
            o.metrics.pixelSize = static_cast<int>(genutil::parseNumber(value, 1, 255, "pixel size"));
        } else if (arg == "--overflow") {
            o.metrics.overflow = static_cast<int>(genutil::parseNumber(value, 0, 255, "overflow"));
        } else if (arg == "--chars-file") {
            // The file is read and decoded while options are still being parsed; its path serves
            // as the source name in error messages.
            fontgen::addUtf8Chars(o.chars, genutil::readFile(value), value);
        } else if (arg == "--range") {
            fontgen::addRange(o.chars, value);
        } else if (arg == "--chars") {
            fontgen::addUtf8Chars(o.chars, value, "--chars");
        } else if (arg == "--fallback") {
            o.output.fallbackChar = parseCode(value, "fallback character");
        } else if (arg == "--drawn-as") {
            const size_t eq = value.find('=');
            if (eq == std::string::npos) {
                throw GenError("--drawn-as needs CODE=CODE, not '" + value + "'");
            }
            // `to` is the character the font will list and `from` the one whose glyph it shows.
            // "0xBA=0xB0" stores the key 0xBA with the value 0xB0.
            const uint16_t to = parseCode(value.substr(0, eq), "character of --drawn-as");
            const uint16_t from = parseCode(value.substr(eq + 1), "glyph of --drawn-as");
            // parseCode accepts "none" and returns 0 for it, which makes no sense on either side
            // of the sign.
            if (to == 0 || from == 0) {
                throw GenError("--drawn-as needs two characters, not '" + value + "'");
            }
            // This only redirects the glyph. The character `to` still has to be requested through
            // a character option, because buildFont walks the character set and not this map.
            o.drawnAs[to] = from;
        } else if (arg == "--ellipsis") {
            o.output.ellipsisChar = parseCode(value, "ellipsis character");
        } else {
            throw GenError("unknown option " + arg + " (see --help)");
        }
    }
    // The checks wait until the loop is over, since options may come in any order and a required
    // one may never have appeared.
    if (!genutil::isIdentifier(o.output.name)) {
        throw GenError("--name must be a C++ identifier, not '" + o.output.name + "'");
    }
    if (!genutil::isNamespacePath(o.output.nameSpace)) {
        throw GenError("--namespace '" + o.output.nameSpace + "' is not a C++ namespace");
    }
    if (o.outCpp.empty() || o.outHeader.empty()) {
        throw GenError("--out-cpp and --out-header are needed");
    }
    if (o.typefaces.empty()) {
        throw GenError("at least one --ttf is needed");
    }
    if (!o.haveLineHeight || !o.haveBaseline || !o.haveBpp) {
        throw GenError("--line-height, --baseline and --bpp are needed");
    }
    // Equality is allowed: with both at 20 no row is left below the baseline, and descenders then
    // need --overflow.
    if (o.metrics.baseline > o.metrics.lineHeight) {
        throw GenError("baseline " + std::to_string(o.metrics.baseline) + " lies below the line height " +
                       std::to_string(o.metrics.lineHeight));
    }
    // Has to follow the check that outHeader is set, because the default include name is derived
    // from it.
    if (o.output.headerInclude.empty()) {
        o.output.headerInclude = genutil::baseName(o.outHeader);
    }
    // Both special characters join the set, so that they are rendered without being listed. One
    // that is already there changes nothing, and 0 stands for "none" and is skipped.
    for (uint16_t c : {o.output.fallbackChar, o.output.ellipsisChar}) {
        if (c != 0) {
            o.chars.insert(c);
        }
    }
    return o;
}

// Parses, opens the faces, builds the font and checks the missing characters, in that order, and
// writes both files last. A bad option, an unreadable typeface or a size that cannot fit therefore
// stops the run before either output file is touched.
int run(int argc, char** argv)
{
    Options o = parseOptions(argc, argv);
    fontgen::FaceSet faces(o.typefaces);
    // The output keeps its own list of base names, while the full names in `o.typefaces` are the
    // ones used to open the files.
    for (const std::string& face : o.typefaces) {
        o.output.typefaces.push_back(genutil::baseName(face));
    }
    const fontgen::BuiltFont font = fontgen::buildFont(faces, o.chars, o.metrics, o.drawnAs);
    // `missing` holds requested characters, so one given by --drawn-as appears here under its own
    // code when the glyph it borrows is in no face. Ordinary characters only cause a warning, and
    // the font is still written.
    for (uint16_t c : font.missing) {
        // The fallback cannot stand in for itself, so its absence is fatal. With "none" the value
        // is 0, which never matches: 0 counts as a control character and does not enter the set.
        if (c == o.output.fallbackChar) {
            throw GenError("the fallback character " + fontgen::codeName(c) + " is in none of the typefaces");
        }
        if (c == o.output.ellipsisChar) {
            throw GenError("the ellipsis character " + fontgen::codeName(c) + " is in none of the typefaces");
        }
        std::fprintf(stderr, "fontgen: %s: warning: %s is in none of the typefaces; the fallback character stands in\n",
                     o.output.name.c_str(), fontgen::codeName(c).c_str());
    }
    genutil::writeFile(o.outHeader, fontgen::fontHeader(o.output));
    genutil::writeFile(o.outCpp, fontgen::fontSource(o.output, o.metrics, font));
    return 0;
}

}  // namespace

// run catches nothing itself: it returns 0 or lets a GenError pass out to this call, and the
// FaceSet is destroyed as the stack unwinds to a handler.
int main(int argc, char** argv) { return genutil::runReportingErrors("fontgen", run, argc, argv); }
