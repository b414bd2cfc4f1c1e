/*
 * Writes JSON text in fragments through a caller-supplied output function, and sums the counts
 * that function returns. json_format walks the format string once, sends literal runs through
 * unchanged and hands each directive to a printer that takes its arguments from one shared
 * argument list. Numbers are first built in small stack arrays, while strings, Base64 and
 * hexadecimal go out piece by piece, so no heap memory is used. json_format_to_buffer runs the
 * same path with json_buffer_output, whose record keeps the fill position between fragments.
 */
#include "JsonFormat.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kMaxRealLength = 40;

// Every printer sends its output through here, so the output function is not called for an empty
// fragment. The return value is the output function's own count, which may be below length.
int32_t put(JsonOutput output, void* user, const char* text, int32_t length)
{
    return length > 0 ? output(text, length, user) : 0;
}

// Multiplies (positive `exponent`) or divides by ten `exponent` times.
double scale_by_ten(double value, int exponent)
{
    // Scaling one step at a time avoids forming the power of ten by itself: for a value near
    // 1e-320 the factor 10^320 would overflow a double, though the scaled value does not.
    for (; exponent > 0; --exponent) {
        value *= 10.0;
    }
    for (; exponent < 0; ++exponent) {
        value /= 10.0;
    }
    return value;
}

// Decimal exponent of a positive finite value: 10^e <= value < 10^(e+1).
// At most a few hundred steps for any double.
int decimal_exponent(double value)
{
    int e = 0;
    while (value >= 10.0) {
        value /= 10.0;
        ++e;
    }
    while (value < 1.0) {
        value *= 10.0;
        --e;
    }
    return e;
}

// Adds half a unit of the precision-th digit, counted from the leading one.
double round_to_precision(double value, int precision)
{
    double m = 1.0;
    if (value > 1.0) {
        while (value / m >= 10.0) {
            m *= 10.0;
        }
    } else {
        // For values up to 1, m shrinks until value / m exceeds 1: 0.05 stops at m = 0.01. The m >
        // 0.0 test ends the loop before a division by zero if m underflows for the tiniest values.
        while (m > 0.0 && value / m <= 1.0) {
            m /= 10.0;
        }
    }
    // The later digit loop only truncates, so adding this half unit first is what rounds. With
    // 1234.56 and precision 6, m is 1000 and 0.005 is added, half of the sixth digit's unit of
    // 0.01.
    return value + scale_by_ten(5.0 * m, -precision);
}

// Fixed form of a positive finite value below 10^precision; returns the
// number of characters written to `out`.
int fixed_form(double value, int precision, char* out)
{
    const double rounded = round_to_precision(value, precision);
    const double integer_part = std::floor(rounded);
    double fraction = rounded - integer_part;
    int n = 0;
    int digits = 0;
    if (integer_part < 1.0) {
        out[n++] = '0';  // not counted as a digit
    } else {
        char reversed[24];
        int count = 0;
        // The conversion fits because the value is below 10^precision and format_real limits
        // precision to 17.
        uint64_t whole = static_cast<uint64_t>(integer_part);
        while (whole > 0 && count < 20) {
            reversed[count++] = static_cast<char>('0' + whole % 10);
            whole /= 10;
        }
        while (count > 0) {
            out[n++] = reversed[--count];
            ++digits;
        }
    }
    const int point = n;
    out[n++] = '.';
    // Digits of the integer part have already used up some of the precision: 2.5 at precision 6
    // gets five decimals, "2.50000", which the trimming below cuts to "2.5".
    while (digits < precision) {
        fraction *= 10.0;
        int digit = static_cast<int>(fraction);
        // The clamp keeps each step to one decimal character even if floating-point error pushes
        // the product out of 0..9.
        digit = digit < 0 ? 0 : (digit > 9 ? 9 : digit);
        fraction -= digit;
        out[n++] = static_cast<char>('0' + digit);
        ++digits;
    }
    // Stops at the point, so zeros of the integer part survive: 100 stays "100". If no decimals
    // remain, the point itself is dropped next.
    while (n > point + 1 && out[n - 1] == '0') {
        --n;
    }
    if (n == point + 1) {
        --n;
    }
    return n;
}

// Writes the number without a terminating zero and returns its length; `out` must have room for
// sign, digits, point and exponent.
int format_real(double value, int precision, char* out)
{
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);
        return 3;
    }
    int n = 0;
    // The sign is removed here because the helpers below need a positive value. Negative zero is
    // left out and prints as plain 0.
    if (std::signbit(value) && value != 0.0) {
        out[n++] = '-';
        value = -value;
    }
    // Zero and infinity must leave before decimal_exponent: multiplying zero or dividing infinity
    // by ten never changes it, so its loops would not end.
    if (value == 0.0) {
        out[n++] = '0';
        return n;
    }
    if (std::isinf(value)) {
        std::memcpy(out + n, "inf", 3);
        return n + 3;
    }
    precision = precision < 1 ? 1 : (precision > 17 ? 17 : precision);
    // The exponent of the rounded value, found without rounding the value
    // itself (which could overflow at the top of the range).
    int e = decimal_exponent(value);
    // Rounding can carry into a new leading digit. At precision 6, 999999.7 has exponent 5, but
    // 9.999997 rounds to 10, so e becomes 6 and the result is "1e+06" instead of seven integer
    // digits.
    if (round_to_precision(scale_by_ten(value, -e), precision) >= 10.0) {
        ++e;
    }
    if (e < precision && e > -precision) {
        return n + fixed_form(value, precision, out + n);
    }
    // The mantissa is rounded after scaling: 1234567 at precision 3 becomes 1.234567, then "1.23",
    // giving "1.23e+06".
    n += fixed_form(scale_by_ten(value, -e), precision, out + n);
    out[n++] = 'e';
    out[n++] = e < 0 ? '-' : '+';
    const int magnitude = e < 0 ? -e : e;
    // The exponent has at least two digits, and a third only from 100 on.
    if (magnitude >= 100) {
        out[n++] = static_cast<char>('0' + magnitude / 100);
    }
    out[n++] = static_cast<char>('0' + magnitude / 10 % 10);
    out[n++] = static_cast<char>('0' + magnitude % 10);
    return n;
}

int32_t print_base64(JsonOutput output, void* user, const unsigned char* bytes, int32_t length)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    int32_t total = put(output, user, "\"", 1);
    for (int32_t i = 0; i < length; i += 3) {
        const int32_t left = length - i;
        // Packs up to three bytes into 24 bits, with zeros for absent ones; `left` guards the
        // reads past the end. A single byte 0x4D gives the groups 19 and 16, then two padding
        // signs: "TQ==".
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0u) |
                               (left > 2 ? uint32_t{bytes[i + 2]} : 0u);
        const char quad[4] = {
            alphabet[(group >> 18) & 63],
            alphabet[(group >> 12) & 63],
            left > 1 ? alphabet[(group >> 6) & 63] : '=',
            left > 2 ? alphabet[group & 63] : '=',
        };
        total += put(output, user, quad, 4);
    }
    return total + put(output, user, "\"", 1);
}

int32_t print_hex(JsonOutput output, void* user, const unsigned char* bytes, int32_t length)
{
    static const char digits[] = "0123456789abcdef";
    int32_t total = put(output, user, "\"", 1);
    for (int32_t i = 0; i < length; ++i) {
        const char pair[2] = {digits[bytes[i] >> 4], digits[bytes[i] & 15]};
        total += put(output, user, pair, 2);
    }
    return total + put(output, user, "\"", 1);
}

// Text pointer and length of a counted-text argument; null or negative
// lengths give nothing.
int32_t counted_length(int length, const void* data) { return (data == nullptr || length < 0) ? 0 : length; }

}  // namespace

int32_t json_print_integer(JsonOutput output, void* user, uint32_t value, bool is_signed)
{
    char text[12];
    int n = 0;
    uint32_t magnitude = value;
    if (is_signed && static_cast<int32_t>(value) < 0) {
        text[n++] = '-';
        // Unsigned negation wraps, so it also gives the right magnitude for -2147483648, whose
        // signed negation would overflow.
        magnitude = 0u - value;
    }
    char reversed[10];
    int count = 0;
    // Runs at least once, so that zero prints as "0".
    do {
        reversed[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    while (count > 0) {
        text[n++] = reversed[--count];
    }
    return put(output, user, text, n);
}

int32_t json_print_real(JsonOutput output, void* user, double value, int precision)
{
    char text[kMaxRealLength + 8];
    const int n = format_real(value, precision, text);
    return put(output, user, text, n);
}

// Unescaped bytes are gathered into runs, so a"b goes out as the fragments a, \" and b between the
// outer quotes. A null text is fine with length 0 and gives an empty quoted string.
int32_t json_print_quoted(JsonOutput output, void* user, const char* text, int32_t length)
{
    int32_t total = put(output, user, "\"", 1);
    int32_t run = 0;  // start of the bytes not yet written
    for (int32_t i = 0; i < length; ++i) {
        char escaped = 0;
        switch (text[i]) {
        case '\b': escaped = 'b'; break;
        case '\f': escaped = 'f'; break;
        case '\n': escaped = 'n'; break;
        case '\r': escaped = 'r'; break;
        case '\t': escaped = 't'; break;
        case '\\': escaped = '\\'; break;
        case '"': escaped = '"'; break;
        // Continues the for loop, not just the switch: the byte stays in the pending run.
        default: continue;
        }
        total += put(output, user, text + run, i - run);
        const char pair[2] = {'\\', escaped};
        total += put(output, user, pair, 2);
        run = i + 1;
    }
    total += put(output, user, text + run, length - run);
    return total + put(output, user, "\"", 1);
}

int32_t json_format(JsonOutput output, void* user, const char* format, va_list arguments)
{
    if (format == nullptr) {
        return 0;
    }
    va_list ap;
    // Working on a local copy also gives %M a true va_list to point at; where va_list is an array
    // type, the address of the parameter would have a different type.
    va_copy(ap, arguments);
    int32_t total = 0;
    const char* f = format;
    while (*f != '\0') {
        if (*f != '%') {
            const char* run = f;
            while (*f != '\0' && *f != '%') {
                ++f;
            }
            total += put(output, user, run, static_cast<int32_t>(f - run));
            continue;
        }
        ++f;  // past the percent sign
        if (f[0] == 'Q') {
            const char* text = va_arg(ap, const char*);
            total += json_print_quoted(output, user, text, text ? static_cast<int32_t>(std::strlen(text)) : 0);
            f += 1;
        } else if (f[0] == '.' && f[1] == '*' && f[2] == 'Q') {
            // Length and text are read in separate statements because the order in which function
            // arguments are evaluated is not fixed.
            const int length = va_arg(ap, int);
            const char* text = va_arg(ap, const char*);
            total += json_print_quoted(output, user, text, counted_length(length, text));
            f += 3;
        } else if (f[0] == 'd') {
            total += json_print_integer(output, user, static_cast<uint32_t>(va_arg(ap, int)), true);
            f += 1;
        } else if (f[0] == 'l' && f[1] == 'd') {
            // The argument must be read as a long to step over it correctly; only its low 32 bits
            // are then printed.
            total += json_print_integer(output, user, static_cast<uint32_t>(va_arg(ap, long)), true);
            f += 2;
        } else if (f[0] == 'u') {
            total += json_print_integer(output, user, va_arg(ap, unsigned), false);
            f += 1;
        } else if (f[0] == 'l' && f[1] == 'u') {
            total += json_print_integer(output, user, static_cast<uint32_t>(va_arg(ap, unsigned long)), false);
            f += 2;
        } else if (f[0] == 'B') {
            total += va_arg(ap, int) != 0 ? put(output, user, "true", 4) : put(output, user, "false", 5);
            f += 1;
        } else if (f[0] == 's') {
            const char* text = va_arg(ap, const char*);
            total += text ? put(output, user, text, static_cast<int32_t>(std::strlen(text))) : 0;
            f += 1;
        } else if (f[0] == '.' && f[1] == '*' && f[2] == 's') {
            const int length = va_arg(ap, int);
            const char* text = va_arg(ap, const char*);
            total += put(output, user, text, counted_length(length, text));
            f += 3;
        } else if (f[0] == 'g') {
            total += json_print_real(output, user, va_arg(ap, double), 6);
            f += 1;
        } else if (f[0] == '.' && f[1] == '*' && f[2] == 'g') {
            const int precision = va_arg(ap, int);
            total += json_print_real(output, user, va_arg(ap, double), precision);
            f += 3;
        } else if (f[0] == 'V' || f[0] == 'H') {
            const int length = va_arg(ap, int);
            const auto* bytes = static_cast<const unsigned char*>(va_arg(ap, const void*));
            const int32_t n = counted_length(length, bytes);
            total += f[0] == 'V' ? print_base64(output, user, bytes, n) : print_hex(output, user, bytes, n);
            f += 1;
        } else if (f[0] == 'M') {
            const JsonFormatFunction function = va_arg(ap, JsonFormatFunction);
            if (function != nullptr) {
                // The function advances this same list, so later directives carry on after
                // whatever arguments it took. A null function still uses up its own pointer
                // argument.
                total += function(output, user, &ap);
            }
            f += 1;
        } else if (f[0] != '\0') {
            f += 1;  // an unknown directive: both characters produce nothing
        }
    }
    va_end(ap);
    return total;
}

int32_t json_buffer_output(const char* text, int32_t length, void* user)
{
    JsonBufferOutput& out = *static_cast<JsonBufferOutput*>(user);
    // One byte is held back for the terminator. Once the buffer is full, further fragments are
    // dropped and count as 0, while formatting runs on to the end of the format.
    const int32_t room = out.size - 1 - out.stored;
    const int32_t taken = length < room ? length : room;
    if (taken > 0) {
        std::memcpy(out.buffer + out.stored, text, static_cast<size_t>(taken));
        out.stored += taken;
    }
    out.buffer[out.stored] = '\0';
    return taken > 0 ? taken : 0;
}

int32_t json_format_to_buffer(char* buffer, int32_t size, const char* format, ...)
{
    if (buffer == nullptr || size < 1) {
        return 0;
    }
    // An empty format never calls the output function, so the terminator has to be set here.
    buffer[0] = '\0';
    JsonBufferOutput out{buffer, size, 0};
    va_list arguments;
    va_start(arguments, format);
    json_format(json_buffer_output, &out, format, arguments);
    va_end(arguments);
    // Returns what is really in the buffer, whatever count a %M function reports. With size 6,
    // "hello world" stores "hello" and returns 5.
    return out.stored;
}
