#pragma once
// The fourteen fonts of the instrument, by typed-text font index (the font
// id that the text table stores for each text).
#include <kit/FontData.h>

namespace qrt9 {

constexpr int font_count = 14;

// The font with typed-text index `index` (0-13), or null for any other index.
const kit::FontData* font_of_index(int index);

}  // namespace qrt9
