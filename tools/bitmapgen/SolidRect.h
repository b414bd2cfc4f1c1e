#pragma once
// The largest rectangle of fully opaque pixels of a picture.
#include "RasterImage.h"

namespace bitmapgen {

struct SolidRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest (by area) axis-aligned rectangle whose pixels all have alpha
// 255; of equal ones the first found scanning rows top-down, left to right
// within a row. Empty when no pixel is opaque.
SolidRect largestSolidRect(const RasterImage& image);

}  // namespace bitmapgen
