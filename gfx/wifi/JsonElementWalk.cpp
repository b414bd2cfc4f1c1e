/*
 * Steps through the elements of a JSON array or object in place, without copying or allocating.
 * json_walk_begin checks the whole text once, json_walk_next then yields one element per call as
 * offsets into that text, and json_walk_enter opens a nested container from such an element. The
 * text must outlive the walk and every element taken from it. A position of -1 marks a walk that
 * is finished or never started.
 */
#include "JsonElementWalk.h"

#include <cstring>

#include "JsonScan.h"

namespace {

int32_t skip_blanks(const char* text, int32_t length, int32_t i)
{
    while (i < length && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) {
        ++i;
    }
    return i;
}

// The token code of the value that begins with `c` (in checked text).
int value_type_of(char c)
{
    switch (c) {
    case '"': return kJsonString;
    case 't': return kJsonTrue;
    case 'f': return kJsonFalse;
    case 'n': return kJsonNull;
    case '[': return kJsonArrayStart;
    case '{': return kJsonObjectStart;
    default: return kJsonNumber;
    }
}

// Makes the end permanent: later json_walk_next calls see the negative position and return false
// at once.
bool finish(JsonElementWalk& walk)
{
    walk.position = -1;
    return false;
}

}  // namespace

bool json_walk_begin(JsonElementWalk& walk, const char* text, int32_t length)
{
    // The walk starts out finished, so after a failed begin json_walk_next simply returns false.
    walk = JsonElementWalk{text, length, -1, 0, false};
    if (text == nullptr || length < 0) {
        return false;
    }
    const int32_t open = skip_blanks(text, length, 0);
    if (open >= length || (text[open] != '[' && text[open] != '{') || json_scan(text, length, nullptr, nullptr) < 0) {
        return false;
    }
    walk.is_array = text[open] == '[';
    walk.position = open + 1;
    return true;
}

bool json_walk_enter(const JsonElementWalk& outer, const JsonElement& element, JsonElementWalk& inner)
{
    // Offsets in the inner walk count from the value's own first character, not from the outer
    // text. In [[1,2],3] the first element has offset 1 and length 5, and the inner walk starts at
    // position 1, just past its bracket. No new check is needed, as the outer one covered this
    // text.
    inner = JsonElementWalk{outer.text + element.value_offset, element.value_length, -1, 0, false};
    if (element.value_type != kJsonArrayStart && element.value_type != kJsonObjectStart) {
        return false;
    }
    inner.is_array = element.value_type == kJsonArrayStart;
    inner.position = 1;
    return true;
}

bool json_key_is(const JsonElementWalk& walk, const JsonElement& member, const char* name)
{
    if (walk.is_array) {
        return false;
    }
    // key_length counts both quotes, so "ssid" has length 6 and 4 bytes are compared. The bytes
    // are compared as written, with escapes left undecoded. The member must come from a successful
    // json_walk_next on this walk.
    const size_t length = static_cast<size_t>(member.key_length - 2);
    return std::strlen(name) == length && std::memcmp(walk.text + member.key_offset + 1, name, length) == 0;
}

// In {"a":1,"b":2} the first call gives key offset 1, value offset 5 and position 6; the second
// skips the comma there and gives key offset 7 and value offset 11; the third meets the closing
// brace and returns false.
bool json_walk_next(JsonElementWalk& walk, JsonElement& element)
{
    if (walk.position < 0) {
        return false;
    }
    // The text was checked as a whole when the walk began, so each step reads
    // only the next element's own tokens; the checks below only guard the
    // walk's own bookkeeping.
    const char* text = walk.text;
    const int32_t length = walk.length;
    int32_t i = skip_blanks(text, length, walk.position);
    if (walk.index > 0) {
        if (i >= length || text[i] != ',') {
            return finish(walk);  // the closing bracket
        }
        i = skip_blanks(text, length, i + 1);
    }
    if (i >= length || text[i] == ']' || text[i] == '}') {
        return finish(walk);  // an empty container, or a comma before the closing bracket
    }
    // Array elements carry their index in key_offset with a key_length of 0; for object members
    // both are overwritten below.
    element.key_offset = walk.index;
    element.key_length = 0;
    if (!walk.is_array) {
        const int32_t key_length = text[i] == '"' ? json_scan(text + i, length - i, nullptr, nullptr) : kJsonInvalid;
        if (key_length <= 0) {
            return finish(walk);
        }
        element.key_offset = i;
        element.key_length = key_length;
        i = skip_blanks(text, length, i + key_length);
        if (i >= length || text[i] != ':') {
            return finish(walk);
        }
        i = skip_blanks(text, length, i + 1);
    }
    const int32_t value_length = i < length ? json_scan(text + i, length - i, nullptr, nullptr) : kJsonInvalid;
    if (value_length <= 0) {
        return finish(walk);
    }
    element.value_offset = i;
    element.value_length = value_length;
    element.value_type = value_type_of(text[i]);
    // The position stops right after the value, so the comma or closing bracket is left for the
    // next call.
    walk.position = i + value_length;
    ++walk.index;
    return true;
}
