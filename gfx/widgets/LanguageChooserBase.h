#pragma once
// The layout of the language chooser: the eight languages in language
// number order (0..7), of which only five can be chosen on the screen (the
// rows of the other three exist but stay invisible), the close button in the
// list.
#include <cstdint>

#include "texts/Texts.h"
#include "widgets/RadioChooserBase.h"

class LanguageChooserBase : public RadioChooserBase<texts::language_count> {
public:
    LanguageChooserBase();
    const char* kind() const override { return "LanguageChooser"; }
};
