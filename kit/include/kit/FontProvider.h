#pragma once
// Font number -> font. The program installs one provider at start-up.
#include "kit/FontData.h"
#include "kit/Types.h"

namespace kit {

class FontProvider {
public:
    virtual ~FontProvider() = default;
    // The font of `fontNumber`, or null when there is none.
    virtual const FontData* getFont(FontId fontNumber) const = 0;

    static void install(const FontProvider* provider);
    static const FontProvider* installed();
    // The installed provider's font, or null when none is installed or it has no such font.
    static const FontData* font(FontId fontNumber);
};

}  // namespace kit
