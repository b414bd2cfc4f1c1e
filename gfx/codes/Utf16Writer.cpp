/*
 * Appends characters, texts and numbers to a fixed buffer; all of them go through put, which alone
 * checks the room.
 */
#include "codes/Utf16Writer.h"

#include <charconv>

Utf16Writer::Utf16Writer(char16_t* buffer, std::size_t size)
    : buffer_(size > 0 ? buffer : nullptr), size_(buffer != nullptr ? size : 0)
{
    if (buffer_ != nullptr) {
        buffer_[0] = u'\0';
    }
}

Utf16Writer& Utf16Writer::put(char16_t c)
{
    // One place stays free for the terminator, so a size of 1 holds only an empty text.
    if (buffer_ != nullptr && length_ + 1 < size_) {
        buffer_[length_++] = c;
        buffer_[length_] = u'\0';
    }
    return *this;
}

Utf16Writer& Utf16Writer::text(const char* latin1)
{
    for (; latin1 != nullptr && *latin1 != '\0'; ++latin1) {
        // Without the unsigned step, a byte such as 0xB0 could be sign-extended to 0xFFB0.
        put(static_cast<char16_t>(static_cast<unsigned char>(*latin1)));
    }
    return *this;
}

Utf16Writer& Utf16Writer::text(const char16_t* text)
{
    for (; text != nullptr && *text != u'\0'; ++text) {
        put(*text);
    }
    return *this;
}

Utf16Writer& Utf16Writer::number(int32_t value)
{
    char digits[12];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    for (const char* p = digits; p != r.ptr; ++p) {
        put(static_cast<char16_t>(*p));
    }
    return *this;
}
