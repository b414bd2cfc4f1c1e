#pragma once
// Where the gallery shows a text: one record per shown text area of a
// state's tree dump, with the area, the box the text is seen in (the area
// narrowed to what it is drawn on) and the text as shown, wildcards filled.
#include <map>
#include <string>
#include <vector>

#include "kit/Rect.h"

namespace translation_kit {

struct Sighting {
    std::string state;  // the gallery state, e.g. "20-settings"
    int language = 0;   // 0-7
    int id = 0;         // text id
    kit::Rect area;     // the text area on the display
    kit::Rect box;      // where the text can show
    bool wraps = false;
    bool centred = false;  // a button's label: centred in the button whatever the text's alignment
    std::u16string shown;  // the text as drawn, wildcards filled
};

// Every text id's sightings, in state order, then language order.
using Sightings = std::map<int, std::vector<Sighting>>;

// The shown texts of one tree dump (JSON lines of the emulator's
// --dump-tree): the text areas with the box they are seen in ("fit_box"),
// and the labels of shown buttons, seen in the whole button. Lines that are
// not such a record are skipped.
std::vector<Sighting> read_sightings(const std::string& dump, const std::string& state, int language);

// The gallery's sightings: for each state script in `states_dir` (by name)
// and each language, `shots_dir`/<state>-<lang>.jsonl. A missing dump is
// named in `missing`.
Sightings read_gallery_sightings(const std::string& shots_dir, const std::string& states_dir,
                                 std::vector<std::string>& missing);

// The names of the gallery's states (the script names without ".txt"), sorted.
std::vector<std::string> gallery_states(const std::string& states_dir);

}  // namespace translation_kit
