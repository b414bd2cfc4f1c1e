/*
 * Packs alpha levels into a bit stream that fills each byte from its lowest bit.
 */
#include "GlyphPacking.h"

#include <cstddef>

namespace fontgen {

std::vector<uint8_t> packGlyph(const std::vector<uint8_t>& levels, int width, int height, int bitsPerPixel,
                               bool byteAlignedRows)
{
    const size_t rowBits = static_cast<size_t>(width) * bitsPerPixel;
    // Three pixels of 2 bits take 6 bits; aligned rows step by 8 instead.
    const size_t rowStride = byteAlignedRows ? (rowBits + 7) / 8 * 8 : rowBits;
    std::vector<uint8_t> bytes((rowStride * height + 7) / 8, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t bit = rowStride * y + static_cast<size_t>(x) * bitsPerPixel;
            // At 2 or 4 bits a level never straddles two bytes.
            bytes[bit / 8] |= static_cast<uint8_t>(levels[static_cast<size_t>(y) * width + x] << (bit % 8));
        }
    }
    return bytes;
}

}  // namespace fontgen
