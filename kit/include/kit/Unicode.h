#pragma once
// UTF-16 text helpers. Every function that writes into a buffer takes the
// buffer's size in units and never writes past it; the result is always
// zero-terminated when the size is at least 1.
#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "kit/Types.h"

namespace kit::unicode {

// Units before the terminating zero (null counts as empty).
size_t strlen(const Unicode* s);
// Units before the terminating zero, looking at no more than `max` units.
size_t strnlen(const Unicode* s, size_t max);
// Like C's strncpy: copies at most `n` units of `src`, pads with zeros up to
// `n`; the result is not terminated when src has `n` or more units.
Unicode* strncpy(Unicode* dst, const Unicode* src, size_t n);
// Copies `src` into `dst` of `dstSize` units, cut to fit and terminated.
// Returns the units copied (without the terminator).
size_t copy(Unicode* dst, size_t dstSize, const Unicode* src);
// Compares at most `n` units: <0, 0, >0 like strncmp.
int strncmp(const Unicode* a, const Unicode* b, size_t n);
// Sets `n` units to zero.
void zero(Unicode* dst, size_t n);

// Widens 8-bit text, each byte becoming one unit (0..255).
size_t fromLatin1(Unicode* dst, size_t dstSize, const char* src);
// Keeps the low 8 bits of each unit.
size_t toLatin1(char* dst, size_t dstSize, const Unicode* src);

// UTF-8 -> UTF-16. Malformed sequences become U+FFFD; a character that does
// not fit whole (a surrogate pair needs two units) is left out and the copy stops.
size_t fromUtf8(Unicode* dst, size_t dstSize, const char* src);
// UTF-16 -> UTF-8. Lone surrogates become U+FFFD; a character whose bytes do
// not all fit is left out and the copy stops. Returns the bytes written.
size_t toUtf8(char* dst, size_t dstSize, const Unicode* src);

// Decimal (or another base 2..36) text of `value`, cut to fit.
size_t itoa(long value, Unicode* dst, size_t dstSize, int base = 10);
// The leading decimal digits as an unsigned number; 0 when there are none.
unsigned long parseUnsigned(const Unicode* s);
// An optional '-' followed by decimal digits; 0 when there are none.
long parseSigned(const Unicode* s);

// printf-style formatting into a UTF-16 buffer. Directives: %d %i %u %x %X %c
// (a UTF-16 unit) %s (a UTF-16 string) %f %g %e with flags '-', '0', '+', ' ',
// a width, a precision (.N), the length modifiers l and h, and %%. The format
// is UTF-8 (char) or UTF-16. Returns the units written, without the terminator.
size_t snprintf(Unicode* dst, size_t dstSize, const char* format, ...);
size_t snprintf(Unicode* dst, size_t dstSize, const Unicode* format, ...);
size_t vsnprintf(Unicode* dst, size_t dstSize, const char* format, va_list args);
size_t vsnprintf(Unicode* dst, size_t dstSize, const Unicode* format, va_list args);

}  // namespace kit::unicode
