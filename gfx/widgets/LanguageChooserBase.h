#pragma once
// The layout of the language chooser: the eight languages in language
// number order (0..7), of which only five can be chosen on the screen (the
// rows of the other three exist but stay invisible), the close button in the
// list.
#include <cstdint>

#include "widgets/RadioChooserBase.h"

class LanguageChooserBase : public RadioChooserBase<8> {
public:
    static constexpr int16_t language_count = 8;

    LanguageChooserBase();
    const char* kind() const override { return "LanguageChooser"; }
};
