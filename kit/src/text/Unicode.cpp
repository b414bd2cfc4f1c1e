/*
 * Provides string functions for zero-terminated UTF-16 text: copying, comparing, conversion to and
 * from Latin-1 and UTF-8, number conversion and printf-style formatting. Apart from strncpy and
 * zero, the functions that fill a buffer take its full size, cut what does not fit, terminate the
 * result and return the units written without the terminator. The UTF-8 decoder and UTF-16 encoder
 * are shared by fromUtf8 and the formatter. Formatting runs one template over two format readers,
 * one per encoding, and sends its output through a bounded writer.
 */
#include "kit/Unicode.h"

#include <cstdio>
#include <cstring>

namespace kit::unicode {

// A null string counts as empty, here and in the functions below that read a string.
size_t strlen(const Unicode* s) {
    if (!s) return 0;
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

size_t strnlen(const Unicode* s, size_t max) {
    if (!s) return 0;
    // The limit is tested first, so s[max] is not read and the text needs no terminator within max
    // units.
    size_t n = 0;
    while (n < max && s[n]) ++n;
    return n;
}

// Fills all n units, padding with zeros. A source of n or more units leaves no terminator:
// "abcdef" with n = 4 stores just "abcd".
Unicode* strncpy(Unicode* dst, const Unicode* src, size_t n) {
    size_t i = 0;
    if (src) {
        for (; i < n && src[i]; ++i) dst[i] = src[i];
    }
    for (; i < n; ++i) dst[i] = 0;
    return dst;
}

// Unlike strncpy, this terminates the result whenever dstSize is not 0: "abcdef" into 4 units
// stores "abc" and returns 3.
size_t copy(Unicode* dst, size_t dstSize, const Unicode* src) {
    if (dstSize == 0) return 0;
    size_t i = 0;
    if (src) {
        for (; i + 1 < dstSize && src[i]; ++i) dst[i] = src[i];
    }
    dst[i] = 0;
    return i;
}

int strncmp(const Unicode* a, const Unicode* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const Unicode ca = a ? a[i] : 0, cb = b ? b[i] : 0;
        if (ca != cb) return ca < cb ? -1 : 1;
        // Both strings end here, so nothing behind the terminators is read.
        if (ca == 0) return 0;
    }
    return 0;
}

void zero(Unicode* dst, size_t n) {
    for (size_t i = 0; i < n; ++i) dst[i] = 0;
}

size_t fromLatin1(Unicode* dst, size_t dstSize, const char* src) {
    if (dstSize == 0) return 0;
    size_t i = 0;
    if (src) {
        // Latin-1 codes equal the first 256 Unicode values. Without the unsigned cast, a byte such
        // as 0xE9 could be sign-extended to 0xFFE9.
        for (; i + 1 < dstSize && src[i]; ++i) dst[i] = Unicode(static_cast<unsigned char>(src[i]));
    }
    dst[i] = 0;
    return i;
}

size_t toLatin1(char* dst, size_t dstSize, const Unicode* src) {
    if (dstSize == 0) return 0;
    size_t i = 0;
    if (src) {
        for (; i + 1 < dstSize && src[i]; ++i) dst[i] = char(src[i] & 0xFF);
    }
    dst[i] = 0;
    return i;
}

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes one UTF-8 character at s[i], advancing i. Malformed input gives
// U+FFFD and skips one byte.
char32_t decodeUtf8(const unsigned char* s, size_t& i) {
    const unsigned char c = s[i];
    if (c < 0x80) {
        ++i;
        return c;
    }
    int len;
    char32_t cp;
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
    } else {
        ++i;
        return REPLACEMENT;
    }
    // Each following byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and then 0x20AC. The
    // terminator is not a continuation byte, so a sequence cut off by the end of the string stops
    // here instead of reading on.
    for (int k = 1; k < len; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) {
            ++i;
            return REPLACEMENT;
        }
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Smallest value allowed for each length, indexed by len. It rejects overlong forms such as C0
    // 80, which would otherwise decode to 0; surrogates and values above 0x10FFFF are refused as
    // well.
    static const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return REPLACEMENT;
    }
    i += size_t(len);
    return cp;
}

// Units of `cp` in UTF-16: 1 or 2 (written to out).
int encodeUtf16(char32_t cp, Unicode out[2]) {
    if (cp < 0x10000) {
        out[0] = Unicode(cp);
        return 1;
    }
    // Splits the remaining 20 bits into two halves: U+1F600 leaves 0xF600, which gives 0xD83D and
    // 0xDE00.
    cp -= 0x10000;
    out[0] = Unicode(0xD800 + (cp >> 10));
    out[1] = Unicode(0xDC00 + (cp & 0x3FF));
    return 2;
}

}  // namespace

size_t fromUtf8(Unicode* dst, size_t dstSize, const char* src) {
    if (dstSize == 0) return 0;
    size_t n = 0;
    if (src) {
        const auto* s = reinterpret_cast<const unsigned char*>(src);
        size_t i = 0;
        while (s[i]) {
            Unicode u[2];
            const int len = encodeUtf16(decodeUtf8(s, i), u);
            // A surrogate pair is stored whole or not at all, with one unit kept for the
            // terminator.
            if (n + size_t(len) + 1 > dstSize) break;
            for (int k = 0; k < len; ++k) dst[n++] = u[k];
        }
    }
    dst[n] = 0;
    return n;
}

size_t toUtf8(char* dst, size_t dstSize, const Unicode* src) {
    if (dstSize == 0) return 0;
    size_t n = 0;
    for (size_t i = 0; src && src[i];) {
        char32_t cp = src[i++];
        // src[i] is at worst the terminator, which is no low surrogate. The pair 0xD83D 0xDE00
        // joins back to 0x1F600.
        if (cp >= 0xD800 && cp <= 0xDBFF && src[i] >= 0xDC00 && src[i] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (char32_t(src[i++]) - 0xDC00);
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A surrogate without its partner has no valid UTF-8 form.
            cp = REPLACEMENT;
        }
        char b[4];
        int len;
        if (cp < 0x80) {
            b[0] = char(cp);
            len = 1;
        } else if (cp < 0x800) {
            b[0] = char(0xC0 | (cp >> 6));
            b[1] = char(0x80 | (cp & 0x3F));
            len = 2;
        } else if (cp < 0x10000) {
            b[0] = char(0xE0 | (cp >> 12));
            b[1] = char(0x80 | ((cp >> 6) & 0x3F));
            b[2] = char(0x80 | (cp & 0x3F));
            len = 3;
        } else {
            b[0] = char(0xF0 | (cp >> 18));
            b[1] = char(0x80 | ((cp >> 12) & 0x3F));
            b[2] = char(0x80 | ((cp >> 6) & 0x3F));
            b[3] = char(0x80 | (cp & 0x3F));
            len = 4;
        }
        // Stops before a character that does not fit whole, so the output does not end in a
        // partial sequence.
        if (n + size_t(len) + 1 > dstSize) break;
        std::memcpy(dst + n, b, size_t(len));
        n += size_t(len);
    }
    dst[n] = 0;
    return n;
}

size_t itoa(long value, Unicode* dst, size_t dstSize, int base) {
    if (dstSize == 0) return 0;
    // Digits run from 0 to 9 and a to z, which allows bases up to 36; other bases fall back to 10.
    if (base < 2 || base > 36) base = 10;
    char tmp[72];
    size_t t = 0;
    // Negating as unsigned also works for the smallest long, whose positive value does not fit in
    // a long.
    unsigned long v = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        const int d = int(v % unsigned(base));
        tmp[t++] = char(d < 10 ? '0' + d : 'a' + d - 10);
        v /= unsigned(base);
    } while (v);
    if (value < 0) tmp[t++] = '-';
    // The digits were collected lowest first, so they are copied backwards: -42 is held as "24-"
    // and comes out as "-42".
    size_t n = 0;
    while (t > 0 && n + 1 < dstSize) dst[n++] = Unicode(tmp[--t]);
    dst[n] = 0;
    return n;
}

// Stops at the first unit that is not a digit: "12ab" gives 12, and text without leading digits
// gives 0.
unsigned long parseUnsigned(const Unicode* s) {
    unsigned long v = 0;
    for (size_t i = 0; s && s[i] >= u'0' && s[i] <= u'9'; ++i) v = v * 10 + unsigned(s[i] - u'0');
    return v;
}

long parseSigned(const Unicode* s) {
    // The sign must be the very first unit; leading blanks are not skipped.
    if (s && s[0] == u'-') return -static_cast<long>(parseUnsigned(s + 1));
    return static_cast<long>(parseUnsigned(s));
}

namespace {

// Bounded writer: put drops units once only the terminator's place is left, so callers need no
// checks of their own. The count returned is what was stored, not what the full text would have
// needed.
class Out {
public:
    Out(Unicode* dst, size_t size) : dst_(dst), size_(size) {}
    void put(Unicode u) {
        if (n_ + 1 < size_) dst_[n_++] = u;
    }
    void putAscii(const char* s) {
        for (; *s; ++s) put(Unicode(static_cast<unsigned char>(*s)));
    }
    size_t finish() {
        // With size 0 nothing is written, so dst may then be null.
        if (size_) dst_[n_] = 0;
        return n_;
    }

private:
    Unicode* dst_;
    size_t size_;
    size_t n_ = 0;
};

// Reads the format one UTF-16 unit at a time.
struct Utf8Format {
    const unsigned char* s;
    size_t i = 0;
    // Second half of a surrogate pair, handed out by the following next(); 0 when none is waiting.
    Unicode pendingLow = 0;
    // A non-ASCII byte shows as 0xFFFF, which matches no directive character, so peeking needs no
    // decoding.
    Unicode peek() const { return pendingLow ? pendingLow : Unicode(s[i] < 0x80 ? s[i] : 0xFFFF); }
    bool atEnd() const { return !pendingLow && s[i] == 0; }
    Unicode next() {
        if (pendingLow) {
            const Unicode u = pendingLow;
            pendingLow = 0;
            return u;
        }
        Unicode u[2];
        const int len = encodeUtf16(decodeUtf8(s, i), u);
        if (len == 2) pendingLow = u[1];
        return u[0];
    }
};

// Offers the same peek, atEnd and next as Utf8Format, which is all the format template relies on.
// Test atEnd before next, which would step over the terminator.
struct Utf16Format {
    const Unicode* s;
    size_t i = 0;
    Unicode peek() const { return s[i]; }
    bool atEnd() const { return s[i] == 0; }
    Unicode next() { return s[i++]; }
};

// A negative count writes nothing, so callers can pass width - len even when width is -1 or the
// text is longer.
void pad(Out& out, int count, Unicode c) {
    for (int i = 0; i < count; ++i) out.put(c);
}

template <class Format>
size_t format(Unicode* dst, size_t dstSize, Format f, va_list args) {
    Out out(dst, dstSize);
    while (!f.atEnd()) {
        const Unicode c = f.next();
        if (c != u'%') {
            out.put(c);
            continue;
        }
        if (f.atEnd()) {
            // A single percent sign at the end of the format is printed as it is.
            out.put(u'%');
            break;
        }
        char flags[8] = {};
        int nflags = 0;
        bool left = false;
        while (!f.atEnd() &&
               (f.peek() == u'-' || f.peek() == u'0' || f.peek() == u'+' || f.peek() == u' ' || f.peek() == u'#')) {
            const char fl = char(f.next());
            if (fl == '-') left = true;
            // Further flags are read but not stored, which keeps the array zero-terminated for use
            // as a string.
            if (nflags < 5) flags[nflags++] = fl;
        }
        // -1 means not given, for width as well as precision. A negative precision from an
        // argument is therefore treated as absent.
        int width = -1;
        if (f.peek() == u'*') {
            f.next();
            width = va_arg(args, int);
            if (width < 0) {
                left = true;
                width = -width;
            }
        } else {
            while (f.peek() >= u'0' && f.peek() <= u'9') width = (width < 0 ? 0 : width * 10) + (f.next() - u'0');
        }
        int precision = -1;
        if (f.peek() == u'.') {
            f.next();
            precision = 0;
            if (f.peek() == u'*') {
                f.next();
                precision = va_arg(args, int);
            } else {
                while (f.peek() >= u'0' && f.peek() <= u'9') precision = precision * 10 + (f.next() - u'0');
            }
        }
        // The limits bound the padding and keep the rebuilt directive well within its 64
        // characters.
        if (width > 200) width = 200;
        if (precision > 60) precision = 60;
        int longs = 0;
        bool shorts = false;
        while (f.peek() == u'l' || f.peek() == u'h' || f.peek() == u'z') {
            const Unicode m = f.next();
            if (m == u'l') ++longs;
            else if (m == u'z') longs = 2;
            else shorts = true;
        }
        if (f.atEnd()) break;
        const Unicode conv = f.next();
        // Numbers go through the C library with the same directive.
        char directive[64];
        char buf[320];
        // Rebuilds the directive for the C library. Integers are widened to long long first, so
        // "%-5d" becomes "%-5lld" whichever length was written.
        auto makeSpec = [&](const char* length, char cv) {
            char w[16] = "", pr[16] = "";
            if (width >= 0) std::snprintf(w, sizeof w, "%d", width);
            if (precision >= 0) std::snprintf(pr, sizeof pr, ".%d", precision);
            std::snprintf(directive, sizeof directive, "%%%s%s%s%s%c", flags, w, pr, length, cv);
        };
        switch (conv) {
        case u'd':
        case u'i': {
            // The type read must match what the caller passed, so the length letters decide it
            // before the value is widened.
            long long v = longs >= 2 ? va_arg(args, long long) : longs == 1 ? va_arg(args, long) : va_arg(args, int);
            // A short arrives promoted to int and is cut back to its own range here.
            if (shorts) v = static_cast<short>(v);
            makeSpec("ll", 'd');
            std::snprintf(buf, sizeof buf, directive, v);
            out.putAscii(buf);
            break;
        }
        case u'u':
        case u'x':
        case u'X':
        case u'o': {
            unsigned long long v = longs >= 2   ? va_arg(args, unsigned long long)
                                   : longs == 1 ? va_arg(args, unsigned long)
                                                : va_arg(args, unsigned int);
            if (shorts) v = static_cast<unsigned short>(v);
            makeSpec("ll", char(conv));
            std::snprintf(buf, sizeof buf, directive, v);
            out.putAscii(buf);
            break;
        }
        case u'f':
        case u'F':
        case u'g':
        case u'G':
        case u'e':
        case u'E': {
            const double v = va_arg(args, double);
            makeSpec("", char(conv));
            std::snprintf(buf, sizeof buf, directive, v);
            out.putAscii(buf);
            break;
        }
        case u'c': {
            const Unicode ch = Unicode(va_arg(args, int));
            if (!left) pad(out, width - 1, u' ');
            out.put(ch);
            if (left) pad(out, width - 1, u' ');
            break;
        }
        case u's': {
            // Strings must be UTF-16 here, even when the format itself is a char string.
            const Unicode* s = va_arg(args, const Unicode*);
            if (!s) s = u"(null)";
            // With a precision, no more than that many units are read, so the argument may lack a
            // terminator.
            const int len = int(precision >= 0 ? strnlen(s, size_t(precision)) : strlen(s));
            if (!left) pad(out, width - len, u' ');
            for (int k = 0; k < len; ++k) out.put(s[k]);
            if (left) pad(out, width - len, u' ');
            break;
        }
        case u'%': out.put(u'%'); break;
        default:
            // Unknown directive: shown as written.
            out.put(u'%');
            out.put(conv);
            break;
        }
    }
    return out.finish();
}

}  // namespace

size_t vsnprintf(Unicode* dst, size_t dstSize, const char* fmt, va_list args) {
    // A null format gives an empty string.
    if (!fmt) return Out(dst, dstSize).finish();
    return format(dst, dstSize, Utf8Format{reinterpret_cast<const unsigned char*>(fmt)}, args);
}

size_t vsnprintf(Unicode* dst, size_t dstSize, const Unicode* fmt, va_list args) {
    if (!fmt) return Out(dst, dstSize).finish();
    return format(dst, dstSize, Utf16Format{fmt}, args);
}

size_t snprintf(Unicode* dst, size_t dstSize, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    // The type of fmt selects the overload, and with it the format reader.
    const size_t n = vsnprintf(dst, dstSize, fmt, args);
    va_end(args);
    return n;
}

size_t snprintf(Unicode* dst, size_t dstSize, const Unicode* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const size_t n = vsnprintf(dst, dstSize, fmt, args);
    va_end(args);
    return n;
}

}  // namespace kit::unicode
