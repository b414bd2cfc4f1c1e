#pragma once
// The characters a font is to hold, gathered from UTF-8 text and from ranges.
#include <cstdint>
#include <set>
#include <string>

namespace fontgen {

// Adds every character of UTF-8 `text` to `chars`. Control characters (line
// feed, the wildcard mark U+0002, ...) and a byte-order mark are not drawn
// and are left out. Throws genutil::GenError naming `source` and the byte
// offset on malformed UTF-8 or a character outside the 16-bit range.
void addUtf8Chars(std::set<uint16_t>& chars, const std::string& text, const std::string& source);

// Adds a range "FIRST-LAST" or a single "CODE" (decimal, 0x.. or U+....).
void addRange(std::set<uint16_t>& chars, const std::string& range);

// "U+0041" for 0x41.
std::string codeName(uint32_t c);

// True for characters that are never drawn as glyphs.
bool isControl(uint32_t c);

}  // namespace fontgen
