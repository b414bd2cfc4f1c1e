#pragma once
// The scanner of the instrument's small JSON toolkit: walks over JSON text
// without building a tree and reports each token to a callback. Nothing is
// allocated; tokens are spans (offset, length) of the caller's text.

#include <cstdint>

// Token codes. The structural ones are their own character codes.
enum JsonToken : int {
    kJsonKey = 1,
    kJsonString = 11,
    kJsonNumber = 12,
    kJsonTrue = 13,
    kJsonFalse = 14,
    kJsonNull = 15,
    kJsonComma = 44,
    kJsonColon = 58,
    kJsonArrayStart = 91,
    kJsonArrayEnd = 93,
    kJsonObjectStart = 123,
    kJsonObjectEnd = 125,
};

// Scanner results besides a non-negative offset.
constexpr int32_t kJsonInvalid = -1;
constexpr int32_t kJsonTooDeep = -2;

// At most this many brackets may be open at once.
constexpr int kJsonMaxDepth = 20;

// Receives (token code, the whole text, token offset, token length, user
// data); returns 0 to go on, non-zero to stop the walk.
using JsonScanCallback = int (*)(int token, const char* text, int32_t offset, int32_t length, void* user);

// Walks the first complete JSON value of `text` (which need not be
// zero-terminated). Returns the offset just past that value, or just past the
// token at which the callback stopped; kJsonInvalid for invalid or incomplete
// text; kJsonTooDeep for more than kJsonMaxDepth open brackets.
int32_t json_scan(const char* text, int32_t length, JsonScanCallback callback, void* user);

// Reads a number: optional sign, digits, optional point and digits, optional
// exponent. `end`, when given, is set past the last character taken; when
// nothing forms a number it is set to `text` and the value is 0. The text
// must be zero-terminated (or at least end in a character that is no part of
// a number).
double json_parse_number(const char* text, const char** end);

// The same on a text of known length; returns the number of characters taken
// (0 when there is no number).
int32_t json_parse_number_span(const char* text, int32_t length, double* value);
