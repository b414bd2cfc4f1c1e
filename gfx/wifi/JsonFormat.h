#pragma once
// The printf-like JSON writer. Output goes in fragments to an output
// function; nothing is allocated.
//
// Directives (arguments in the order listed):
//   %Q       const char* (may be null)   quoted and escaped JSON string
//   %.*Q     int length, const char*     the first `length` bytes, quoted
//   %d %ld   int / long                  signed decimal (32 bits)
//   %u %lu   unsigned / unsigned long    unsigned decimal (32 bits)
//   %B       int                         true or false, unquoted
//   %s       const char*                 the text unchanged
//   %.*s     int length, const char*     that many bytes, unchanged
//   %g       double                      real number, precision 6
//   %.*g     int precision, double       real number, that precision
//   %V       int length, const void*     Base64 (with padding), quoted
//   %H       int length, const void*     lower-case hexadecimal, quoted
//   %M       JsonFormatFunction          called with the output function,
//                                        its user data and the remaining
//                                        arguments; its count is added
// Any other character after a percent sign produces nothing and consumes no
// argument.

#include <cstdarg>
#include <cstdint>

// Takes a fragment of output; returns the number of characters it took.
using JsonOutput = int32_t (*)(const char* text, int32_t length, void* user);

// A %M function: may take its own arguments from `arguments`.
using JsonFormatFunction = int32_t (*)(JsonOutput output, void* user, va_list* arguments);

// Formats into the output function; returns the sum of what it took.
int32_t json_format(JsonOutput output, void* user, const char* format, va_list arguments);

// Formats into a buffer of `size` bytes (at least 1): the text is cut at
// size - 1 characters and always zero-terminated. Returns the number of
// characters stored.
int32_t json_format_to_buffer(char* buffer, int32_t size, const char* format, ...);

int32_t json_print_integer(JsonOutput output, void* user, uint32_t value, bool is_signed);

// At most 40 characters; the precision is taken within 1..17.
int32_t json_print_real(JsonOutput output, void* user, double value, int precision);

int32_t json_print_quoted(JsonOutput output, void* user, const char* text, int32_t length);

// The record behind json_format_to_buffer's output function.
struct JsonBufferOutput {
    char* buffer;
    int32_t size;
    int32_t stored;
};

// The output function of json_format_to_buffer, for callers that build
// their own argument lists.
int32_t json_buffer_output(const char* text, int32_t length, void* user);
