#include "JsonQuery.h"

#include <cstring>

#include "JsonScan.h"

namespace {

bool is_opening(int token) { return token == kJsonArrayStart || token == kJsonObjectStart; }

bool is_closing(int token) { return token == kJsonArrayEnd || token == kJsonObjectEnd; }

bool is_scalar(int token)
{
    return token == kJsonString || token == kJsonNumber || token == kJsonTrue || token == kJsonFalse ||
           token == kJsonNull;
}

// End (exclusive) of the member name that starts at `begin`: the next point
// or left square bracket that no backslash escapes, or the end of the path.
int32_t name_end(const char* path, int32_t length, int32_t begin)
{
    int32_t i = begin;
    while (i < length && path[i] != '.' && path[i] != '[') {
        i += (path[i] == '\\' && i + 1 < length) ? 2 : 1;
    }
    return i;
}

// The position just past the index component "[n]" that starts at `begin`
// (which holds the left square bracket), or -1 when it is malformed; the
// index is truncated to an integer (-1 for one that no element can have).
int32_t index_end(const char* path, int32_t length, int32_t begin, int32_t* index)
{
    double value = 0.0;
    const int32_t taken = json_parse_number_span(path + begin + 1, length - begin - 1, &value);
    const int32_t close = begin + 1 + taken;
    if (taken == 0 || close >= length || path[close] != ']') {
        return -1;
    }
    if (value > -1.0 && value < 2147483647.0) {
        *index = static_cast<int32_t>(value);
    } else {
        *index = -1;
    }
    return close + 1;
}

bool path_is_well_formed(const char* path, int32_t length)
{
    if (length < 1 || path[0] != '$') {
        return false;
    }
    int32_t i = 1;
    while (i < length) {
        if (path[i] == '.') {
            i = name_end(path, length, i + 1);
        } else if (path[i] == '[') {
            int32_t ignored = 0;
            i = index_end(path, length, i, &ignored);
            if (i < 0) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

// Whether the raw key characters equal the path's name in [begin, end).
bool name_equals(const char* path, int32_t begin, int32_t end, const char* key, int32_t key_length)
{
    int32_t k = 0;
    for (int32_t i = begin; i < end; ++i) {
        if (path[i] == '\\' && i + 1 < end) {
            ++i;
        }
        if (k >= key_length || key[k] != path[i]) {
            return false;
        }
        ++k;
    }
    return k == key_length;
}

struct Lookup {
    const char* path;
    int32_t path_length;
    int32_t position;       // start of the next path component
    int depth;              // brackets open
    int matched;            // depth at which the last matched component lives
    int32_t element_index;  // element count at the matched level's array
    int32_t wanted_index;
    int32_t candidate;  // offset of the container that may hold the next component
    int found_type;
    int32_t found_offset;
    int32_t found_length;

    bool complete() const { return position >= path_length; }
    bool next_is_index() const { return !complete() && path[position] == '['; }
    bool next_is_member() const { return !complete() && path[position] == '.'; }
};

constexpr int kStop = 1;
constexpr int kGoOn = 0;

int lookup_token(int token, const char* text, int32_t offset, int32_t length, void* user)
{
    Lookup& s = *static_cast<Lookup*>(user);
    if (s.found_type != 0) {
        return kGoOn;  // found: the rest of the walk only checks that the text is valid
    }
    if (is_opening(token)) {
        if (s.depth == s.matched) {
            s.candidate = offset;
            if (token == kJsonArrayStart && s.next_is_index()) {
                const int32_t after = index_end(s.path, s.path_length, s.position, &s.wanted_index);
                s.element_index = 0;
                if (s.wanted_index == 0) {
                    s.matched = s.depth + 1;
                    s.position = after;
                }
            }
        }
        ++s.depth;
        return kGoOn;
    }
    if (is_closing(token)) {
        --s.depth;
        if (s.depth < s.matched) {
            return kStop;  // the matched value ended before the path did
        }
        if (s.depth == s.matched && s.complete()) {
            s.found_type = token - 2;
            s.found_offset = s.candidate;
            s.found_length = offset + 1 - s.candidate;
            return kGoOn;
        }
        return kGoOn;
    }
    if (token == kJsonKey) {
        if (s.depth == s.matched + 1 && s.next_is_member() && text[s.candidate] == '{') {
            const int32_t end = name_end(s.path, s.path_length, s.position + 1);
            if (name_equals(s.path, s.position + 1, end, text + offset + 1, length - 2)) {
                s.matched = s.depth;
                s.position = end;
            }
        }
        return kGoOn;
    }
    if (token == kJsonComma) {
        if (s.depth == s.matched) {
            // The matched member or element ended before the path did; its
            // siblings are not searched (of two equal keys only the first
            // is followed).
            return kStop;
        }
        if (s.depth == s.matched + 1 && s.next_is_index() && text[s.candidate] == '[') {
            ++s.element_index;
            if (s.element_index == s.wanted_index) {
                int32_t ignored = 0;
                s.position = index_end(s.path, s.path_length, s.position, &ignored);
                s.matched = s.depth;
            }
        }
        return kGoOn;
    }
    if (is_scalar(token) && s.depth == s.matched && s.complete()) {
        s.found_type = token;
        s.found_offset = offset;
        s.found_length = length;
        return kGoOn;
    }
    return kGoOn;
}

// Decodes the characters of a string value (without its quotes). Returns
// the decoded length, or -1 for an unsupported escape. Writes only when
// `out` is given.
int32_t decode_string(const char* s, int32_t n, char* out)
{
    auto hex = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    int32_t written = 0;
    int32_t i = 0;
    while (i < n) {
        char c = s[i];
        if (c != '\\' || i + 1 >= n) {
            ++i;  // an ordinary byte, or a backslash right before the closing quote
        } else {
            const char e = s[i + 1];
            i += 2;
            switch (e) {
            case 'b': c = '\b'; break;
            case 'f': c = '\f'; break;
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case 't': c = '\t'; break;
            case '\\': c = '\\'; break;
            case '"': c = '"'; break;
            case 'u': {
                if (n - i < 4 || s[i] != '0' || s[i + 1] != '0') {
                    return -1;
                }
                const int high = hex(s[i + 2]);
                const int low = hex(s[i + 3]);
                if (high < 0 || low < 0) {
                    return -1;
                }
                c = static_cast<char>(high * 16 + low);
                i += 4;
                break;
            }
            default: return -1;
            }
        }
        if (out != nullptr) {
            out[written] = c;
        }
        ++written;
    }
    return written;
}

struct Elements {
    int32_t start;
    int depth;
    bool is_array;
    int32_t index;
    bool in_element;
    int32_t key_offset;
    int32_t key_length;
    int32_t value_offset;
    int32_t value_length;
    int value_type;
    int32_t end;  // 0 while no element is found
};

int element_token(int token, const char* /*text*/, int32_t offset, int32_t length, void* user)
{
    Elements& s = *static_cast<Elements*>(user);
    if (s.end != 0) {
        return kGoOn;  // found: the rest of the walk only checks that the text is valid
    }
    if (is_opening(token)) {
        if (s.depth == 0) {
            s.is_array = token == kJsonArrayStart;
        } else if (s.depth == 1) {
            if (offset > s.start) {
                s.in_element = true;
                s.value_offset = offset;
                s.value_type = token;
            } else if (s.is_array) {
                ++s.index;
            }
        }
        ++s.depth;
        return kGoOn;
    }
    if (is_closing(token)) {
        --s.depth;
        if (s.depth == 1 && s.in_element) {
            s.value_length = offset + 1 - s.value_offset;
            s.end = offset + 1;
        }
        return kGoOn;
    }
    if (token == kJsonKey) {
        if (s.depth == 1 && offset > s.start) {
            s.key_offset = offset;
            s.key_length = length;
        }
        return kGoOn;
    }
    if (is_scalar(token) && s.depth == 1) {
        if (offset > s.start) {
            s.value_offset = offset;
            s.value_length = length;
            s.value_type = token;
            s.end = offset + length;
            return kGoOn;
        }
        if (s.is_array) {
            ++s.index;
        }
    }
    return kGoOn;
}

}  // namespace

int json_lookup(const char* text, int32_t length, const char* path, const char** value, int32_t* value_length)
{
    if (text == nullptr || path == nullptr) {
        return 0;
    }
    const int32_t path_length = static_cast<int32_t>(std::strlen(path));
    if (!path_is_well_formed(path, path_length)) {
        return 0;
    }
    Lookup s{};
    s.path = path;
    s.path_length = path_length;
    s.position = 1;
    if (json_scan(text, length, lookup_token, &s) < 0 || s.found_type == 0) {
        return 0;
    }
    if (value != nullptr) {
        *value = text + s.found_offset;
    }
    if (value_length != nullptr) {
        *value_length = s.found_length;
    }
    return s.found_type;
}

int32_t json_read_string(const char* text, int32_t length, const char* path, char* destination,
                         int32_t destination_size)
{
    const char* value = nullptr;
    int32_t value_length = 0;
    if (json_lookup(text, length, path, &value, &value_length) != kJsonString) {
        return -1;
    }
    return json_decode_string(value, value_length, destination, destination_size);
}

int32_t json_decode_string(const char* value, int32_t value_length, char* destination, int32_t destination_size)
{
    if (value == nullptr || value_length < 2) {
        return -1;
    }
    // Measure first, so that a value that fails leaves the destination alone.
    const int32_t decoded = decode_string(value + 1, value_length - 2, nullptr);
    if (decoded < 0 || destination == nullptr || decoded >= destination_size) {
        return -1;
    }
    decode_string(value + 1, value_length - 2, destination);
    destination[decoded] = '\0';
    return decoded;
}

int32_t json_next_element(const char* text, int32_t length, int32_t start, int32_t* key_offset, int32_t* key_length,
                          int32_t* value_offset, int32_t* value_length, int* value_type)
{
    Elements s{};
    s.start = start;
    s.key_offset = -1;
    if (json_scan(text, length, element_token, &s) < 0 || s.end == 0) {
        return 0;
    }
    if (key_offset != nullptr) {
        *key_offset = s.is_array ? s.index : s.key_offset;
    }
    if (key_length != nullptr) {
        *key_length = s.is_array ? 0 : s.key_length;
    }
    if (value_offset != nullptr) {
        *value_offset = s.value_offset;
    }
    if (value_length != nullptr) {
        *value_length = s.value_length;
    }
    if (value_type != nullptr) {
        *value_type = s.value_type;
    }
    return s.end;
}
