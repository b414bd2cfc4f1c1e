#pragma once
// XLIFF 1.2 files of the text table, written and read with libxml2. A
// wording's wildcards (U+0002) and line feeds travel as the inline
// placeholders <x ctype="x-wildcard"/> and <x ctype="lb"/>, which translation
// tools protect; everything else is text.
#include <string>
#include <vector>

namespace translation_kit {

struct XliffUnit {
    std::string id;       // the text id as written
    std::string resname;  // the id's name in the code
    std::u16string source;
    std::u16string target;
    bool has_target = false;
    std::string state;  // the target's state attribute
    std::string note;   // the note for translators (written only)
    int max_width = 0;  // the narrowest box in pixels, 0: unknown (written only)
    std::string error;  // read: why the unit's texts cannot be taken (an unknown inline element...)
};

struct XliffFile {
    std::string original = "texts.tsv";
    std::string source_language = "en";
    std::string target_language;
    std::string header_note;
    std::vector<XliffUnit> units;
};

// The file as XLIFF 1.2 text (UTF-8).
std::string write_xliff(const XliffFile& file);

struct XliffRead {
    XliffFile file;
    std::string error;  // empty when the file could be read; then units may carry their own errors
};

// Reads an XLIFF 1.2 text. Refuses malformed XML, another root element or
// version, and a file of other than one <file> element; never touches the
// network or other files.
XliffRead read_xliff(const std::string& text);

}  // namespace translation_kit
