#pragma once
// Queries on JSON text built on the scanner: path lookup, string extraction
// and element iteration. Nothing is allocated; results are spans of the
// caller's text or bytes in the caller's buffer.

#include <cstdint>

// Finds the value at `path` (zero-terminated): "$" is the whole text,
// ".name" a member of an object (a backslash makes the next character part of
// the name), "[n]" element n of an array. Returns the value's token code
// (kJsonString, kJsonNumber, kJsonTrue, kJsonFalse, kJsonNull, kJsonArrayStart
// or kJsonObjectStart) and its span (strings with their quotes, containers
// from bracket to bracket); 0 when the path is not found, is malformed or the
// text (its first complete value) is invalid anywhere. The outputs are written only when the value is found. The
// first match in text order wins; of two members with the same key only the
// first is followed.
int json_lookup(const char* text, int32_t length, const char* path, const char** value, int32_t* value_length);

// Copies the string value at `path` into `destination` with its escapes
// decoded and a terminating zero. Returns the decoded length, or -1 when the
// value is missing, is not a string, holds an unsupported escape, or does
// not fit (the decoded length must be below `destination_size`). On -1 the
// destination is left exactly as it was.
int32_t json_read_string(const char* text, int32_t length, const char* path, char* destination,
                         int32_t destination_size);

// The same for a string token already found (`value` at its opening quote,
// `value_length` with both quotes), as a lookup or an element walk reports it.
int32_t json_decode_string(const char* value, int32_t value_length, char* destination, int32_t destination_size);

// The next element of the top-level array or object of `text` that begins
// after `start`. Returns the offset just past that element, or 0 when there
// is none. Reports the element's value span and token code and, for an
// object, the span of its key (with quotes); for an array `key_offset`
// receives the element's index and `key_length` 0. Every output may be null.
// Start with 0 and pass each result back until the result is 0. Invalid text
// has no elements. Each call reads the container from its start, so a whole
// walk this way costs time that grows with the square of the container's
// size: walk long lists with JsonElementWalk.
int32_t json_next_element(const char* text, int32_t length, int32_t start, int32_t* key_offset, int32_t* key_length,
                          int32_t* value_offset, int32_t* value_length, int* value_type);
