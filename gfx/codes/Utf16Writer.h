#pragma once
// Formats into a caller's fixed 16-bit text buffer: everything past the
// buffer's size is cut off, and the buffer is zero-terminated at all times.
#include <cstddef>
#include <cstdint>

class Utf16Writer {
public:
    // `size` counts characters including the terminator; a null buffer or a
    // size of 0 takes nothing.
    Utf16Writer(char16_t* buffer, std::size_t size);

    Utf16Writer& put(char16_t c);
    Utf16Writer& text(const char* latin1);  // each byte widened
    Utf16Writer& text(const char16_t* text);
    Utf16Writer& number(int32_t value);  // as "%d"

    std::size_t length() const { return length_; }

private:
    char16_t* buffer_;
    std::size_t size_;
    std::size_t length_ = 0;
};
