// Arbitrary text through the scanner, path lookups, string reads, element
// iteration and the number parser. An input that starts with '$' carries a
// path of its own in its first line.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "JsonElementWalk.h"
#include "JsonQuery.h"
#include "JsonScan.h"

namespace {

// State that check_token carries from one token to the next. A stop_at of -1 never matches,
// because tokens is at least 1 when compared.
struct Walk {
    int32_t length;
    int32_t last_end = 0;
    int32_t tokens = 0;
    int32_t stop_at = -1;
};

bool known_token(int t)
{
    switch (t) {
    case kJsonKey:
    case kJsonString:
    case kJsonNumber:
    case kJsonTrue:
    case kJsonFalse:
    case kJsonNull:
    case kJsonComma:
    case kJsonColon:
    case kJsonArrayStart:
    case kJsonArrayEnd:
    case kJsonObjectStart:
    case kJsonObjectEnd: return true;
    default: return false;
    }
}

// Checks each token as the scanner reports it: a known kind, inside the text, and not overlapping
// the one before. A nonzero return asks the scanner to stop.
int check_token(int token, const char* text, int32_t offset, int32_t length, void* user)
{
    auto& w = *static_cast<Walk*>(user);
    FUZZ_CHECK(known_token(token));
    // Offsets may skip whitespace but never go back, so last_end is a lower bound for the next
    // token.
    FUZZ_CHECK(offset >= w.last_end && length > 0 && offset + length <= w.length);
    if (token == kJsonString || token == kJsonKey) {
        FUZZ_CHECK(text[offset] == '"' && text[offset + length - 1] == '"' && length >= 2);
    }
    // Tokens from this value on are punctuation whose code is the character itself, so one byte
    // must equal the token.
    if (token >= 44) {
        FUZZ_CHECK(length == 1 && text[offset] == token);
    }
    w.last_end = offset + length;
    ++w.tokens;
    return w.tokens == w.stop_at;
}

// The first character a value of this type must have. Numbers have several, so check_lookup tests
// them apart and they get 0 here.
char opening_of(int type)
{
    switch (type) {
    case kJsonString: return '"';
    case kJsonTrue: return 't';
    case kJsonFalse: return 'f';
    case kJsonNull: return 'n';
    case kJsonArrayStart: return '[';
    case kJsonObjectStart: return '{';
    default: return 0;
    }
}

// Looks up one path, then reads it as a string, and checks that the two calls agree on whether a
// value is there and how long it is.
void check_lookup(const char* text, int32_t length, const char* path)
{
    const char* value = nullptr;
    int32_t value_length = -1;
    const int type = json_lookup(text, length, path, &value, &value_length);
    if (type == 0) {
        // A failed lookup must leave both outputs as the caller set them.
        FUZZ_CHECK(value == nullptr && value_length == -1);
    } else {
        FUZZ_CHECK(value >= text && value_length > 0 && value + value_length <= text + length);
        if (type == kJsonNumber) {
            FUZZ_CHECK(value[0] == '-' || (value[0] >= '0' && value[0] <= '9'));
        } else {
            FUZZ_CHECK(value[0] == opening_of(type));
        }
        // The value alone is one complete value.
        FUZZ_CHECK(json_scan(value, value_length, nullptr, nullptr) == value_length);
    }

    // The small size makes most strings too long, while the larger one lets short strings through.
    for (int32_t size : {5, 64}) {
        // One byte more than the reader is told about; it must still hold the fill value
        // afterwards, which shows a write past the end.
        std::vector<char> destination(static_cast<size_t>(size) + 1, '\x5a');
        const int32_t read = json_read_string(text, length, path, destination.data(), size);
        if (read < 0) {
            for (char c : destination) {
                FUZZ_CHECK(c == '\x5a');  // a failed read writes nothing
            }
        } else {
            // Decoding never makes text longer, so the result fits in the token without its two
            // quotes. A read equal to size would leave no room for the terminator.
            FUZZ_CHECK(type == kJsonString && read < size && read <= value_length - 2);
            FUZZ_CHECK(destination[static_cast<size_t>(read)] == '\0');
            FUZZ_CHECK(destination[static_cast<size_t>(size)] == '\x5a');
        }
    }
}

void check_elements(const char* text, int32_t length)
{
    // A one-pass walk takes the same elements as stepping from the start.
    JsonElementWalk walk{};
    json_walk_begin(walk, text, length);
    int32_t offset = 0;
    int32_t count = 0;
    // Compares at most 32 elements, which bounds the repeated scans for one input.
    while (count < 32) {
        JsonElement walked{};
        const bool has_walked = json_walk_next(walk, walked);
        // No valid result is -5, so an output that was left unwritten fails the comparison with
        // the walk.
        int32_t key_offset = -5, key_length = -5, value_offset = -5, value_length = -5;
        int type = -5;
        const int32_t next =
            json_next_element(text, length, offset, &key_offset, &key_length, &value_offset, &value_length, &type);
        // Both ways must end at the same element; 0 means there is no next one.
        FUZZ_CHECK(has_walked == (next != 0));
        if (next == 0) {
            break;
        }
        FUZZ_CHECK(walked.key_offset == key_offset && walked.key_length == key_length &&
                   walked.value_offset == value_offset && walked.value_length == value_length &&
                   walked.value_type == type);
        if (type == kJsonString) {
            // A found token decodes as the path's value would.
            char from_token[64];
            char from_path[64];
            const int32_t decoded =
                json_decode_string(text + value_offset, value_length, from_token, sizeof from_token);
            const int32_t read = json_read_string(text + value_offset, value_length, "$", from_path, sizeof from_path);
            // A negative result stands for failure and must match too, but then there are no bytes
            // to compare.
            FUZZ_CHECK(decoded == read && (decoded < 0 || std::memcmp(from_token, from_path, decoded) == 0));
        }
        FUZZ_CHECK(next > offset && next <= length);
        // The value starts strictly after offset, because a bracket or comma comes first. It ends
        // exactly at next, where the following step begins.
        FUZZ_CHECK(value_offset > offset && value_offset + value_length == next);
        FUZZ_CHECK(json_scan(text + value_offset, value_length, nullptr, nullptr) == value_length);
        // Length 0 marks an array element. A key token includes its quotes, so even an empty key
        // has length 2.
        if (key_length == 0) {
            FUZZ_CHECK(key_offset == count);  // array index
        } else {
            // Strictly less, since the colon stands between key and value.
            FUZZ_CHECK(key_offset > offset && key_offset + key_length < value_offset && text[key_offset] == '"');
        }
        ++count;
        offset = next;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Bounds the time for one input and keeps the size well within int32_t.
    if (size > 1 << 16) {
        return 0;
    }
    const char* text = reinterpret_cast<const char*>(data);
    auto length = static_cast<int32_t>(size);

    std::string own_path;
    if (length > 0 && text[0] == '$') {
        // Without a line break the input stays whole and is scanned as ordinary text.
        const void* line_end = std::memchr(text, '\n', size);
        if (line_end != nullptr) {
            own_path.assign(text, static_cast<const char*>(line_end));
            // The extra 1 skips the line break: a first line "$.a" drops 4 bytes.
            const auto skip = static_cast<int32_t>(own_path.size()) + 1;
            text += skip;
            length -= skip;
        }
    }

    Walk walk{length};
    const int32_t result = json_scan(text, length, check_token, &walk);
    // Negative results are errors, with kJsonTooDeep the lowest; others are an end offset.
    FUZZ_CHECK(result >= kJsonTooDeep && result <= length);
    if (result >= 0) {
        // Success ends at the last token, so trailing whitespace is not counted. The token count
        // must be positive for the remainder below.
        FUZZ_CHECK(result == walk.last_end && walk.tokens > 0);
        // Stopping at any token ends the walk just past it.
        Walk stopped{length};
        // Picks a token from 1 to the count, varying with the input: size 10 with 4 tokens stops
        // at 1 + 2 = 3.
        stopped.stop_at = 1 + static_cast<int32_t>(size % static_cast<size_t>(walk.tokens));
        const int32_t stop_result = json_scan(text, length, check_token, &stopped);
        FUZZ_CHECK(stop_result == stopped.last_end);
    }

    static const char* const paths[] = {"$", "$.result.wifi.status", "$.a[1]", "$[1].x", "$.a\\.b"};
    for (const char* path : paths) {
        check_lookup(text, length, path);
    }
    if (!own_path.empty()) {
        check_lookup(text, length, own_path.c_str());
    }
    check_elements(text, length);

    // The number parser on the zero-terminated text.
    const std::string copy(text, static_cast<size_t>(length));
    // The copy supplies the terminating zero that the fuzzer's bytes lack and that this parser,
    // which takes no length, depends on.
    const char* end = nullptr;
    const double value = json_parse_number(copy.c_str(), &end);
    FUZZ_CHECK(end >= copy.c_str() && end <= copy.c_str() + copy.size());
    double span_value = 0.0;
    // The variant with a length must consume as many characters as the pointer variant.
    FUZZ_CHECK(json_parse_number_span(copy.c_str(), length, &span_value) == end - copy.c_str());
    // When nothing was consumed, the value must be zero.
    FUZZ_CHECK(end != copy.c_str() || value == 0.0);
    return 0;
}
