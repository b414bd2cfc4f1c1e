#pragma once
// Packing of alpha levels into the bytes of the kit's font format.
#include <cstdint>
#include <vector>

namespace fontgen {

// Packs `width` x `height` levels (each below 1 << bitsPerPixel) row by row,
// the first pixel in the lowest bits of a byte. With `byteAlignedRows` each
// row starts on a new byte, otherwise rows follow each other bit by bit.
std::vector<uint8_t> packGlyph(const std::vector<uint8_t>& levels, int width, int height, int bitsPerPixel,
                               bool byteAlignedRows);

}  // namespace fontgen
