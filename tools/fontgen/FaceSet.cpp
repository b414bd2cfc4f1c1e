/*
 * Opens typefaces with FreeType, finds which of them has a character, and turns its outline into a
 * tightly cropped grid of alpha levels. The pixel size is state inside the FreeType faces, so
 * setPixelSize has to come before render, and both render and kerning work at the size set last. A
 * face number from faceOf indexes the parallel lists of faces and names and travels on in the
 * RenderedGlyph, where kerning uses it. The object owns the library and its faces.
 */
#include "FaceSet.h"

#include "CharList.h"
#include "GenUtil.h"

#include <algorithm>
#include <cstdlib>

namespace fontgen {

using genutil::GenError;

namespace {

std::string freetypeMessage(FT_Error error)
{
    // FreeType can be built without its message table, and FT_Error_String then returns null.
    const char* text = FT_Error_String(error);
    return text ? text : "FreeType error " + std::to_string(error);
}

}  // namespace

FaceSet::FaceSet(const std::vector<std::string>& faceNames)
{
    if (FT_Error error = FT_Init_FreeType(&library_)) {
        throw GenError("cannot start FreeType: " + freetypeMessage(error));
    }
    try {
        for (const std::string& faceName : faceNames) {
            std::string path = faceName;
            long index = 0;
            const size_t at = faceName.rfind('@');
            if (at != std::string::npos && at + 1 < faceName.size() &&
                faceName.find_first_not_of("0123456789", at + 1) == std::string::npos) {
                path = faceName.substr(0, at);
                index = genutil::parseNumber(faceName.substr(at + 1), 0, 255, "face index of " + faceName);
            }
            FT_Face face = nullptr;
            if (FT_Error error = FT_New_Face(library_, path.c_str(), index, &face)) {
                throw GenError("cannot open typeface " + faceName + ": " + freetypeMessage(error));
            }
            // Stored before the scalability check, so that the catch block also releases a face
            // that this check rejects.
            faces_.push_back(face);
            names_.push_back(genutil::baseName(faceName));
            if (!FT_IS_SCALABLE(face)) {
                throw GenError("typeface " + faceName + " is not scalable");
            }
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the same release
        // is done here, faces before the library that holds them.
        for (FT_Face face : faces_) {
            FT_Done_Face(face);
        }
        FT_Done_FreeType(library_);
        throw;
    }
}

FaceSet::~FaceSet()
{
    for (FT_Face face : faces_) {
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library_);
}

int FaceSet::faceOf(uint16_t c) const
{
    for (size_t i = 0; i < faces_.size(); ++i) {
        // Index 0 is FreeType's answer for a character that the face does not map.
        if (FT_Get_Char_Index(faces_[i], c) != 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void FaceSet::setPixelSize(int pixels)
{
    for (size_t i = 0; i < faces_.size(); ++i) {
        // A width of 0 tells FreeType to use the height for both directions.
        if (FT_Error error = FT_Set_Pixel_Sizes(faces_[i], 0, static_cast<FT_UInt>(pixels))) {
            throw GenError("cannot set size " + std::to_string(pixels) + " px on " + names_[i] + ": " +
                           freetypeMessage(error));
        }
    }
}

RenderedGlyph FaceSet::render(uint16_t c, size_t faceNumber, int maxLevel) const
{
    FT_Face face = faces_[faceNumber];
    RenderedGlyph glyph;
    glyph.unicode = c;
    glyph.face = faceNumber;
    glyph.glyphIndex = FT_Get_Char_Index(face, c);
    if (FT_Error error = FT_Load_Glyph(face, glyph.glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) {
        throw GenError("cannot render " + codeName(c) + " from " + names_[faceNumber] + ": " + freetypeMessage(error));
    }
    // The slot belongs to the face and is overwritten by the next load, so everything needed is
    // copied into `glyph`.
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A bitmap without rows, as for a space, has no pixels to misread, so its mode does not
    // matter.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0) {
        throw GenError("unexpected bitmap kind for " + codeName(c) + " from " + names_[faceNumber]);
    }
    // Advances are in 1/64 pixel; adding 32 rounds to the nearest pixel: 600 (9.375 px) gives 632
    // >> 6 = 9.
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);

    // Alpha levels of the whole bitmap, then the box around its non-zero levels.
    const int w = static_cast<int>(bitmap.width);
    const int h = static_cast<int>(bitmap.rows);
    std::vector<uint8_t> levels(static_cast<size_t>(w) * h);
    // The box starts inside out; x1 is still -1 after the loop exactly when no level was above
    // zero.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < w; ++x) {
            // Scales 0..255 to 0..maxLevel with rounding. At maxLevel 15 a coverage of 8 becomes 0
            // and 9 becomes 1, so faint edges vanish and the box can be smaller than FreeType's
            // bitmap.
            const int level = (row[x] * maxLevel + 127) / 255;
            levels[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(level);
            if (level != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return glyph;  // blank: no pixels, only an advance
    }
    glyph.width = x1 - x0 + 1;
    glyph.height = y1 - y0 + 1;
    // Cropping moves the corner: each column removed on the left adds one to `left`, and each row
    // removed at the top takes one from `top`.
    glyph.left = slot->bitmap_left + x0;
    glyph.top = slot->bitmap_top - y0;
    glyph.levels.resize(static_cast<size_t>(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            glyph.levels[static_cast<size_t>(y) * glyph.width + x] = levels[static_cast<size_t>(y + y0) * w + x + x0];
        }
    }
    return glyph;
}

bool FaceSet::hasKerning(size_t face) const { return FT_HAS_KERNING(faces_[face]); }

int FaceSet::kerning(const RenderedGlyph& previous, const RenderedGlyph& glyph) const
{
    // Glyph indices mean something only within their own face, so a pair from two faces cannot be
    // looked up.
    if (previous.face != glyph.face || !hasKerning(glyph.face)) {
        return 0;
    }
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(faces_[glyph.face], previous.glyphIndex, glyph.glyphIndex, FT_KERNING_DEFAULT, &delta) != 0) {
        return 0;
    }
    // Rounded to whole pixels, halves away from zero.
    return delta.x >= 0 ? static_cast<int>((delta.x + 32) >> 6) : -static_cast<int>((-delta.x + 32) >> 6);
}

}  // namespace fontgen
