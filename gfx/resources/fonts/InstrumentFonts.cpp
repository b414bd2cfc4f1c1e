/*
 * Holds the table of the instrument's fonts and looks them up by typed-text index with a range
 * check, handing out pointers to the shared font data.
 */
#include "resources/fonts/InstrumentFonts.h"

#include <array>
#include <cstddef>

#include "fonts/font0.h"
#include "fonts/font1.h"
#include "fonts/font10.h"
#include "fonts/font11.h"
#include "fonts/font12.h"
#include "fonts/font13.h"
#include "fonts/font2.h"
#include "fonts/font3.h"
#include "fonts/font4.h"
#include "fonts/font5.h"
#include "fonts/font6.h"
#include "fonts/font7.h"
#include "fonts/font8.h"
#include "fonts/font9.h"

namespace qrt9 {

namespace {

// The position in the table is the font index, so the order must stay numeric, unlike the includes
// above, which sort font10 before font2. Swapping two entries would still compile but draw texts
// in the wrong font.
const std::array<const kit::FontData*, font_count> kFonts = {
    &fonts::font0, &fonts::font1, &fonts::font2, &fonts::font3,  &fonts::font4,  &fonts::font5,  &fonts::font6,
    &fonts::font7, &fonts::font8, &fonts::font9, &fonts::font10, &fonts::font11, &fonts::font12, &fonts::font13,
};

}  // namespace

const kit::FontData* font_of_index(int index)
{
    if (index < 0 || index >= font_count) {
        return nullptr;
    }
    return kFonts[static_cast<size_t>(index)];
}

}  // namespace qrt9
