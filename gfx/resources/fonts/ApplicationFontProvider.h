#pragma once
// The instrument's font numbers: 22 numbers (0-21) that widgets and the text
// database hand to the kit, each standing for one of the fourteen fonts.
// Several numbers share a font; 22 and above have none.
#include <kit/FontProvider.h>

namespace qrt9 {

class ApplicationFontProvider final : public kit::FontProvider {
public:
    static constexpr int number_count = 22;

    // The font of `fontNumber`, or null for 22 and above.
    const kit::FontData* getFont(kit::FontId fontNumber) const override;
};

// The typed-text font index (0-13) that font number `fontNumber` stands
// for, or -1 for numbers without a font.
int font_index_of_number(int fontNumber);

// The one provider of the program.
const ApplicationFontProvider& application_font_provider();

// Start-up: installs the provider in the kit (kit::FontProvider::install),
// so that texts and widgets find their fonts by number.
void register_fonts();

}  // namespace qrt9
