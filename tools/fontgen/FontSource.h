#pragma once
// Writes a built font as C++ source in the kit's font format.
#include "FontBuilder.h"

#include <string>
#include <vector>

namespace fontgen {

struct FontOutput {
    std::string name;           // the FontData variable
    std::string nameSpace;      // "" for the global namespace
    std::string headerInclude;  // how the source includes its header
    bool byteAlignedRows = false;
    uint16_t fallbackChar = 0;
    uint16_t ellipsisChar = 0;
    std::vector<std::string> typefaces;  // for the comment at the top
};

std::string fontHeader(const FontOutput& out);
std::string fontSource(const FontOutput& out, const FontMetrics& metrics, const BuiltFont& font);

}  // namespace fontgen
