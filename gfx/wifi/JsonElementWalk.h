#pragma once
// A walk over the elements of a JSON array or object in one linear pass.
// json_next_element finds each element from the container's start again, so
// a whole walk with it costs time that grows with the square of the
// container's size; a walk checks the text once when it begins and then
// steps on from where the last element ended. Nothing is allocated; results
// are spans of the caller's text.

#include <cstdint>

// One element, as json_next_element reports it.
struct JsonElement {
    int32_t key_offset;  // object: the key's offset (with quotes); array: the element's index
    int32_t key_length;  // object: the key's length with quotes; array: 0
    int32_t value_offset;
    int32_t value_length;  // the value ends at value_offset + value_length
    int value_type;        // kJsonString, kJsonNumber, ..., kJsonArrayStart or kJsonObjectStart
};

struct JsonElementWalk {
    const char* text;
    int32_t length;
    int32_t position;  // just past the opening bracket or the last element; -1 once the walk is over
    int32_t index;     // elements taken so far
    bool is_array;
};

// Begins a walk over the top-level array or object of `text` (its first
// complete value). Returns false, and the walk has no elements, when the text
// is invalid or its value is no container.
bool json_walk_begin(JsonElementWalk& walk, const char* text, int32_t length);

// Begins a walk over the elements of `element`, an array or object that
// `outer` has just taken, without checking its text again (the outer walk
// checked it). The inner walk's offsets count from the element's first
// character. Returns false, and the walk has no elements, when the element is
// no container.
bool json_walk_enter(const JsonElementWalk& outer, const JsonElement& element, JsonElementWalk& inner);

// Takes the next element; false when there is none left.
bool json_walk_next(JsonElementWalk& walk, JsonElement& element);

// Whether an object member's key, taken raw between its quotes (escapes not
// decoded, as path lookups compare keys), is `name`.
bool json_key_is(const JsonElementWalk& walk, const JsonElement& member, const char* name);
