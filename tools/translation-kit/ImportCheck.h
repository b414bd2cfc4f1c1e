#pragma once
// The checks of a translation coming back: from the XLIFF text and the
// current text table to the list of problems and, when there are none, the
// language's new wordings. Nothing here reads or writes a file: the
// typefaces, fonts and gallery boxes come in through the context.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Sighting.h"
#include "TextTable.h"
#include "kit/FontData.h"

namespace translation_kit {

struct ImportProblem {
    int id = -1;          // the text id, -1 for the file as a whole or an id we do not know
    std::string unit;     // the unit as the file names it (its id and resname)
    std::string problem;  // what is wrong, with the pixels or lines over where it does not fit
    std::u16string text;  // the translation as the file gives it
};

struct ImportContext {
    // True when the typefaces of font `font` (0-13) have character `c`.
    std::function<bool(int font, char16_t c)> typeface_has;
    // The instrument's font of index `font`, for the fit in the boxes; null: no fit check.
    std::function<const kit::FontData*(int font)> font_of;
    // Where the gallery shows each text; null: no fit check.
    const Sightings* sightings = nullptr;
    // The language the file must be for (1-7); -1: any of the seven.
    int expected_language = -1;
};

struct ImportResult {
    int language = -1;                       // the file's language, once known
    std::map<int, std::u16string> wordings;  // id -> the file's wording (every unit with a target)
    std::vector<ImportProblem> problems;     // empty: the file may be written into the table
};

ImportResult check_import(const std::string& xliff, const textgen::TextTable& table, const ImportContext& context);

// One line of the report: "text 12 (wifi_chooser_title): ...: "the text"".
std::string describe(const ImportProblem& problem);

}  // namespace translation_kit
