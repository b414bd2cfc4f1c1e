#pragma once
// What the translators' kit hands out: per language an XLIFF file whose
// units name the font and the boxes of their text and the gallery states
// that show it, a context picture of every text the gallery shows, and an
// index page of every text in the eight languages.
#include <string>
#include <vector>

#include "Sighting.h"
#include "TextTable.h"
#include "Xliff.h"
#include "kit/FontData.h"
#include "kit/PngFile.h"

namespace translation_kit {

// The font of index i (0-13) as the instrument draws it.
using FontOf = const kit::FontData* (*)(int font);

// The name of a text's context picture in the kit, e.g. "context/12.png".
std::string context_picture_name(int id);

// The sighting a text's context picture is made from: its first in English,
// else its first in any language; null when the gallery does not show it.
const Sighting* picture_sighting(const Sightings& sightings, int id);

// The XLIFF file of language `language` (1-7).
XliffFile language_file(const textgen::TextTable& table, int language, const Sightings& sightings, FontOf font_of);

// The part of `shot` around the sighting's box, with the box outlined.
kit::Picture context_picture(const kit::Picture& shot, const Sighting& sighting);

// The index page: every text with its eight wordings, its boxes, where it is
// shown and its picture; searchable by id, name or wording.
std::string index_page(const textgen::TextTable& table, const Sightings& sightings, FontOf font_of);

}  // namespace translation_kit
