#pragma once
// Basic scalar types shared by the whole kit.
#include <cstdint>

namespace kit {

using Unicode = char16_t;  // one UTF-16 unit
using BitmapId = uint16_t;
using TypedTextId = uint16_t;
using FontId = uint8_t;

constexpr BitmapId BITMAP_INVALID = 0xFFFF;
constexpr TypedTextId TYPED_TEXT_INVALID = 0xFFFF;

// The placeholder in a text that a text area replaces with a wildcard buffer.
constexpr Unicode WILDCARD_CHAR = 0x0002;

enum class Alignment : uint8_t { Left = 0, Center = 1, Right = 2 };

enum class TextRotation : uint8_t { None = 0, Rotate270 = 1 };

}  // namespace kit
