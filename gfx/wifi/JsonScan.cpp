/*
 * Walks JSON text with a small state machine and measures its tokens. json_scan skips blanks,
 * looks at one character and lets the expected kind of token decide what it may be; a stack of
 * open brackets settles what follows a comma and which bracket may close. Offset and state move on
 * before a token is reported, so a callback that stops the walk gets the offset just past that
 * token. Tokens are reported as they are found, so a callback may already have seen some when the
 * result turns out to be kJsonInvalid.
 */
#include "JsonScan.h"

#include <cmath>
#include <limits>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Offset of the double quote that ends the string whose opening quote is at
// `open`, or -1 when the text ends first or holds a zero byte.
int32_t string_end(const char* text, int32_t length, int32_t open)
{
    // For the text "a\"b" with its outer quotes, open is 0, the escaped quote at 3 is stepped over
    // together with its backslash, and 5 is returned. Other escapes are not checked here; their
    // characters pass one by one.
    int32_t i = open + 1;
    while (i < length) {
        const char c = text[i];
        if (c == '\0') {
            return -1;
        }
        if (c == '"') {
            return i;
        }
        if (c == '\\' && i + 1 < length && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            i += 2;  // an escaped quote or backslash never ends the string
            continue;
        }
        ++i;
    }
    return -1;
}

// Compares only the word itself, not what follows it. In [truex] the word is taken as true, and
// the x then fails in json_scan as neither comma nor bracket.
bool spells(const char* text, int32_t length, int32_t at, const char* word, int32_t word_length)
{
    // Keeps the loop below from reading past the end when the text breaks off inside a word.
    if (length - at < word_length) {
        return false;
    }
    for (int32_t k = 0; k < word_length; ++k) {
        if (text[at + k] != word[k]) {
            return false;
        }
    }
    return true;
}

// What json_scan accepts next. Value also admits the ] of an empty array, and KeyOrEnd the } of an
// empty object.
enum class Expect { Value, KeyOrEnd, Colon, CommaOrEnd };

}  // namespace

// Accumulates the value while moving i, so the result is both the number and its length:
// "-12.5e1x" gives 12, then 12.5, then 125, and returns 7 with the value -125. Each return of 0
// leaves *value at 0.
int32_t json_parse_number_span(const char* text, int32_t length, double* value)
{
    *value = 0.0;
    int32_t i = 0;
    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    const int32_t after_sign = i;
    double v = 0.0;
    while (i < length && is_digit(text[i])) {
        v = v * 10.0 + (text[i] - '0');
        ++i;
    }
    const bool has_integer_digits = i > after_sign;
    bool ends_in_point = false;
    bool has_fraction_digits = false;
    if (i < length && text[i] == '.') {
        ++i;
        const int32_t fraction_start = i;
        double weight = 0.1;
        while (i < length && is_digit(text[i])) {
            v += (text[i] - '0') * weight;
            weight /= 10.0;
            ++i;
        }
        // A bare trailing point is only remembered here, because an exponent may still make it a
        // number: "5." gives 0, while "5.e2" is taken whole as 500.
        ends_in_point = i == fraction_start;
        has_fraction_digits = !ends_in_point;
    } else if (!has_integer_digits) {
        return 0;  // neither a digit nor a point after the sign
    }
    if (!has_integer_digits && !has_fraction_digits) {
        return 0;  // a point without any digit
    }
    bool has_exponent = false;
    if (i < length && (text[i] == 'e' || text[i] == 'E')) {
        // The exponent is read with its own index, and i follows only once a digit is found. "1e+"
        // therefore yields 1 with one character taken, leaving "e+" to the caller.
        int32_t j = i + 1;
        bool exponent_negative = false;
        if (j < length && (text[j] == '-' || text[j] == '+')) {
            exponent_negative = text[j] == '-';
            ++j;
        }
        if (j < length && is_digit(text[j])) {
            // Saturated: beyond a few hundred the value is 0 or infinite anyway.
            int32_t exponent = 0;
            while (j < length && is_digit(text[j])) {
                // The check comes before the multiplication, so the exponent cannot grow past
                // 999999 and never overflows, while j still passes over the remaining digits.
                if (exponent < 100000) {
                    exponent = exponent * 10 + (text[j] - '0');
                }
                ++j;
            }
            // Stops as soon as the value reaches 0 or infinity, so a huge exponent does not cost a
            // huge number of rounds.
            for (int32_t k = 0; k < exponent && v != 0.0 && std::isfinite(v); ++k) {
                v = exponent_negative ? v / 10.0 : v * 10.0;
            }
            has_exponent = true;
            i = j;
        }
    }
    if (ends_in_point && !has_exponent) {
        return 0;
    }
    *value = negative ? -v : v;
    return i;
}

double json_parse_number(const char* text, const char** end)
{
    double value = 0.0;
    // With the largest length the bounds checks never end the reading; the first character that
    // cannot continue the number does.
    const int32_t taken = json_parse_number_span(text, std::numeric_limits<int32_t>::max(), &value);
    if (end != nullptr) {
        *end = text + taken;
    }
    return value;
}

int32_t json_scan(const char* text, int32_t length, JsonScanCallback callback, void* user)
{
    if (text == nullptr || length < 0) {
        return kJsonInvalid;
    }
    // Only the entries below depth are meaningful; open[depth - 1] is the innermost open bracket.
    char open[kJsonMaxDepth];
    int depth = 0;
    Expect expect = Expect::Value;
    int32_t i = 0;

    // Reports a token; true when the callback asks to stop.
    auto report = [&](int token, int32_t offset, int32_t token_length) {
        return callback != nullptr && callback(token, text, offset, token_length, user) != 0;
    };

    while (true) {
        while (i < length && is_blank(text[i])) {
            ++i;
        }
        // A complete value returns from inside the loop, so running out of text here means that
        // the value is missing or unfinished. This also covers an empty text.
        if (i >= length) {
            return kJsonInvalid;
        }
        const char c = text[i];
        const int32_t at = i;
        bool closes = false;

        switch (expect) {
        case Expect::Value: {
            if (c == '{' || c == '[') {
                // Checked before the push, so the 21st nested bracket is refused instead of being
                // written past the end of the array.
                if (depth == kJsonMaxDepth) {
                    return kJsonTooDeep;
                }
                open[depth++] = c;
                expect = c == '{' ? Expect::KeyOrEnd : Expect::Value;
                i = at + 1;
                if (report(c, at, 1)) {
                    return i;
                }
                continue;
            }
            if (c == ']') {
                // The depth test must come first, since open[depth - 1] has no entry at depth 0. A
                // ] where an object's value is due fails on the second test.
                if (depth == 0 || open[depth - 1] != '[') {
                    return kJsonInvalid;
                }
                closes = true;
                break;
            }
            int token = 0;
            int32_t end = 0;
            if (c == '"') {
                const int32_t close = string_end(text, length, at);
                if (close < 0) {
                    return kJsonInvalid;
                }
                token = kJsonString;
                end = close + 1;
            } else if (c == '-' || is_digit(c)) {
                double ignored = 0.0;
                // Only the length matters here; the value is left for the callback to work out
                // from the span. A lone minus takes nothing and is refused.
                const int32_t taken = json_parse_number_span(text + at, length - at, &ignored);
                if (taken == 0) {
                    return kJsonInvalid;
                }
                token = kJsonNumber;
                end = at + taken;
            } else if (c == 't' && spells(text, length, at, "true", 4)) {
                token = kJsonTrue;
                end = at + 4;
            } else if (c == 'f' && spells(text, length, at, "false", 5)) {
                token = kJsonFalse;
                end = at + 5;
            } else if (c == 'n' && spells(text, length, at, "null", 4)) {
                token = kJsonNull;
                end = at + 4;
            } else {
                return kJsonInvalid;
            }
            i = end;
            // Whatever the callback answers, the walk ends at the same offset, so its result is
            // not looked at. Text after the value is not examined.
            if (depth == 0) {
                report(token, at, end - at);  // a lone scalar is the whole value
                return i;
            }
            expect = Expect::CommaOrEnd;
            if (report(token, at, end - at)) {
                return i;
            }
            continue;
        }
        case Expect::KeyOrEnd:
            if (c == '"') {
                const int32_t close = string_end(text, length, at);
                if (close < 0) {
                    return kJsonInvalid;
                }
                i = close + 1;
                expect = Expect::Colon;
                // The span includes both quotes: a two-letter key has length 4.
                if (report(kJsonKey, at, i - at)) {
                    return i;
                }
                continue;
            }
            // KeyOrEnd is entered only while an object is open, so depth is at least 1 here.
            if (c == '}' && open[depth - 1] == '{') {
                closes = true;
                break;
            }
            return kJsonInvalid;
        case Expect::Colon:
            if (c != ':') {
                return kJsonInvalid;
            }
            i = at + 1;
            expect = Expect::Value;
            if (report(kJsonColon, at, 1)) {
                return i;
            }
            continue;
        case Expect::CommaOrEnd:
            if (c == ',') {
                i = at + 1;
                // The innermost bracket tells whether a key or a plain value comes after the
                // comma.
                expect = open[depth - 1] == '{' ? Expect::KeyOrEnd : Expect::Value;
                if (report(kJsonComma, at, 1)) {
                    return i;
                }
                continue;
            }
            if ((c == ']' && open[depth - 1] == '[') || (c == '}' && open[depth - 1] == '{')) {
                closes = true;
                break;
            }
            return kJsonInvalid;
        }

        // Only the branches that leave the switch with break arrive here, all with closes set; the
        // others continue the loop or return. Depth drops before the report, so 0 means that the
        // whole value is finished.
        if (closes) {
            --depth;
            i = at + 1;
            if (depth == 0) {
                report(c, at, 1);  // the outermost bracket ends the value
                return i;
            }
            expect = Expect::CommaOrEnd;
            if (report(c, at, 1)) {
                return i;
            }
        }
    }
}
