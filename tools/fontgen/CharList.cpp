/*
 * Fills one character set in two ways: by decoding UTF-8 text byte by byte and by expanding
 * numeric ranges. Both leave out what isControl names and store 16-bit values: the text decoder
 * rejects larger characters, while a range is parsed with 0xFFFF as its upper bound. Surrogates
 * are an error in text but are passed over silently in a range. Characters are inserted as they
 * are decoded, so an exception leaves the earlier ones in the set.
 */
#include "CharList.h"

#include "GenUtil.h"

#include <cstdio>

namespace fontgen {

using genutil::GenError;

std::string codeName(uint32_t c)
{
    // Sixteen bytes hold "U+", up to eight hex digits and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

bool isControl(uint32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFEFF; }

void addUtf8Chars(std::set<uint16_t>& chars, const std::string& text, const std::string& source)
{
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = i;
        const auto lead = static_cast<uint8_t>(text[i++]);
        uint32_t c;
        int more;
        if (lead < 0x80) {
            c = lead;
            more = 0;
        } else if ((lead & 0xE0) == 0xC0) {
            c = lead & 0x1F;
            more = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            c = lead & 0x0F;
            more = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            c = lead & 0x07;
            more = 3;
        } else {
            throw GenError(source + ": malformed UTF-8 at byte " + std::to_string(start));
        }
        for (int k = 0; k < more; ++k) {
            if (i >= text.size() || (static_cast<uint8_t>(text[i]) & 0xC0) != 0x80) {
                throw GenError(source + ": malformed UTF-8 at byte " + std::to_string(start));
            }
            c = (c << 6) | (static_cast<uint8_t>(text[i++]) & 0x3F);
        }
        // Indexed by the number of continuation bytes: the smallest value that needs this length.
        // It rejects overlong forms: C0 80 decodes to 0 with `more` = 1, and 0 < 0x80.
        static const uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (c < smallest[more] || (c >= 0xD800 && c <= 0xDFFF)) {
            throw GenError(source + ": malformed UTF-8 at byte " + std::to_string(start));
        }
        if (c > 0xFFFF) {
            throw GenError(source + ": character " + codeName(c) + " at byte " + std::to_string(start) +
                           " is outside the 16-bit range that fonts hold");
        }
        if (!isControl(c)) {
            chars.insert(static_cast<uint16_t>(c));
        }
    }
}

void addRange(std::set<uint16_t>& chars, const std::string& range)
{
    // A '-' that is not the first character separates the two ends.
    const size_t dash = range.find('-', 1);
    const std::string what = "character range '" + range + "'";
    // Without a dash, substr(0, npos) is the whole text, so a single code becomes a range of one.
    const long first = genutil::parseNumber(range.substr(0, dash), 0, 0xFFFF, what);
    const long last = dash == std::string::npos ? first : genutil::parseNumber(range.substr(dash + 1), 0, 0xFFFF, what);
    if (last < first) {
        throw GenError(what + ": the end comes before the start");
    }
    // The counter is wider than 16 bits because a uint16_t would wrap after 0xFFFF and never pass
    // `last`.
    for (long c = first; c <= last; ++c) {
        if (!isControl(static_cast<uint32_t>(c)) && !(c >= 0xD800 && c <= 0xDFFF)) {
            chars.insert(static_cast<uint16_t>(c));
        }
    }
}

}  // namespace fontgen
