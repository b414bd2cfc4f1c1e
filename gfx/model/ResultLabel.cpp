/*
 * Converts a label between UTF-16 and a result's UTF-8 field, one code point at a time. Storing
 * joins surrogate pairs and encodes; reading decodes and splits them again. Neither direction
 * fails: malformed input becomes U+FFFD, and output stops before a character that leaves no room
 * for the terminator.
 */
#include "model/ResultLabel.h"

#include <cstdint>

namespace {

constexpr char32_t replacement = 0xFFFD;

// Returns the bytes written, 1 to 4, so `b` needs room for 4. U+20AC becomes E2 82 AC.
int encode(char32_t cp, unsigned char* b)
{
    if (cp < 0x80) {
        b[0] = static_cast<unsigned char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        b[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
        b[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        b[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
        b[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        b[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 3;
    }
    b[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
    b[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
    b[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    b[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    return 4;
}

// One character from `s` at `i` (advanced past it); a zero byte ends the text.
char32_t decode(const unsigned char* s, std::size_t size, std::size_t& i)
{
    const unsigned char lead = s[i++];
    int more = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes; it rejects overlong forms such as C0 80,
    // which would decode to 0.
    char32_t least = 0;
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        cp = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        cp = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        cp = lead & 0x07;
        least = 0x10000;
    } else return replacement;
    for (; more > 0; --more) {
        // The byte that breaks the sequence is not consumed: C3 41 reads as U+FFFD and then A.
        if (i >= size || (s[i] & 0xC0) != 0x80) return replacement;
        cp = (cp << 6) | (s[i++] & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return replacement;
    return cp;
}

}  // namespace

void store_result_label(ResultLabelBytes& bytes, const char16_t* name, std::size_t name_size)
{
    // Zeroing the whole field supplies the terminator and lets results with the same label compare
    // equal.
    bytes.fill(0);
    std::size_t n = 0;
    for (std::size_t i = 0; i < name_size && name[i] != 0;) {
        char32_t cp = name[i++];
        if (cp >= 0xD800 && cp <= 0xDBFF && i < name_size && name[i] >= 0xDC00 && name[i] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (char32_t(name[i++]) - 0xDC00);
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = replacement;
        }
        unsigned char b[4];
        const int len = encode(cp, b);
        // Keeps the last byte zero: a three-byte character still fits after 28 bytes, but not
        // after 29.
        if (n + std::size_t(len) >= bytes.size()) break;
        for (int k = 0; k < len; ++k) bytes[n++] = static_cast<char>(b[k]);
    }
}

std::size_t read_result_label(char16_t* out, std::size_t out_size, const ResultLabelBytes& bytes)
{
    // There is no room even for the terminator, so `out` is left untouched.
    if (out_size == 0) return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = 0;
    for (std::size_t i = 0; i < bytes.size() && s[i] != 0;) {
        const char32_t cp = decode(s, bytes.size(), i);
        const std::size_t len = cp >= 0x10000 ? 2 : 1;
        if (n + len >= out_size) break;
        if (len == 2) {
            out[n++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out[n++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out[n++] = static_cast<char16_t>(cp);
        }
    }
    out[n] = 0;
    return n;
}
