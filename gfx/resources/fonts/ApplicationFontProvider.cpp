/*
 * Resolves a font number in two steps: a table gives the typed-text font index, and font_of_index
 * gives the font data for that index. The kit receives a pointer to the one provider object, which
 * has static storage and so stays valid after register_fonts returns.
 */
#include "resources/fonts/ApplicationFontProvider.h"

#include <array>
#include <cstddef>

#include "resources/fonts/InstrumentFonts.h"

namespace qrt9 {

namespace {

// Font number -> typed-text font index.
constexpr std::array<int, ApplicationFontProvider::number_count> kIndexOfNumber = {
    0,   // 0
    1,   // 1
    2,   // 2
    3,   // 3
    4,   // 4
    5,   // 5
    6,   // 6
    6,   // 7
    6,   // 8
    0,   // 9
    7,   // 10
    0,   // 11
    8,   // 12
    9,   // 13: the keyboard's key labels
    0,   // 14
    10,  // 15
    11,  // 16
    12,  // 17
    8,   // 18
    13,  // 19
    13,  // 20
    10,  // 21
};

const ApplicationFontProvider g_provider;

}  // namespace

int font_index_of_number(int fontNumber)
{
    if (fontNumber < 0 || fontNumber >= ApplicationFontProvider::number_count) {
        return -1;
    }
    return kIndexOfNumber[static_cast<size_t>(fontNumber)];
}

const kit::FontData* ApplicationFontProvider::getFont(kit::FontId fontNumber) const
{
    // No range check is needed here: number 22 becomes index -1, which font_of_index answers with
    // null. Number 18 becomes index 8, the same font as number 12.
    return font_of_index(font_index_of_number(fontNumber));
}

const ApplicationFontProvider& application_font_provider() { return g_provider; }

void register_fonts() { kit::FontProvider::install(&g_provider); }

}  // namespace qrt9
