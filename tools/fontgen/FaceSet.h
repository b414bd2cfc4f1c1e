#pragma once
// The typefaces of one font: a primary face and fallback faces, tried in
// order for each character, all rendered at one pixel size with FreeType.
#include <cstdint>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace fontgen {

// One rendered glyph, its alpha already reduced to the font's levels and its
// empty border rows and columns removed.
struct RenderedGlyph {
    uint16_t unicode = 0;
    size_t face = 0;  // index into the face list
    FT_UInt glyphIndex = 0;
    int width = 0;
    int height = 0;
    int top = 0;   // rows from the top row up to the baseline
    int left = 0;  // columns from the pen position to the first column
    int advance = 0;
    std::vector<uint8_t> levels;  // width * height alpha levels, row-major
};

class FaceSet {
public:
    // Opens each "PATH" or "PATH@INDEX" (a face of a collection file).
    explicit FaceSet(const std::vector<std::string>& faceNames);
    ~FaceSet();
    FaceSet(const FaceSet&) = delete;
    FaceSet& operator=(const FaceSet&) = delete;

    // The first face that has `c`, or -1.
    int faceOf(uint16_t c) const;

    void setPixelSize(int pixels);

    // Renders `c` from face `face` at the current size with `maxLevel` + 1 alpha levels.
    RenderedGlyph render(uint16_t c, size_t face, int maxLevel) const;

    // Kerning in whole pixels when `previous` precedes `glyph` (both of one face), else 0.
    int kerning(const RenderedGlyph& previous, const RenderedGlyph& glyph) const;

    bool hasKerning(size_t face) const;
    const std::string& name(size_t face) const { return names_[face]; }

private:
    FT_Library library_ = nullptr;
    std::vector<FT_Face> faces_;
    std::vector<std::string> names_;
};

}  // namespace fontgen
