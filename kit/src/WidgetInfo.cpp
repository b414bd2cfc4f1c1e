/*
 * Builds the extra fields of a widget's description as JSON text. Each call appends a fragment
 * such as ,"radius":320 to one string, so fields keep the order of the calls and the leading comma
 * needs a field before it.
 */
#include "kit/WidgetInfo.h"

#include <cstdio>

namespace kit {

namespace {
void appendKey(std::string& out, const char* key) {
    out += ",\"";
    out += key;
    out += "\":";
}
}  // namespace

void WidgetInfo::addExtra(const char* key, long value) {
    appendKey(extra, key);
    extra += std::to_string(value);
}

void WidgetInfo::addExtra(const char* key, bool value) {
    appendKey(extra, key);
    extra += value ? "true" : "false";
}

void WidgetInfo::addExtra(const char* key, const char* value) {
    appendKey(extra, key);
    extra += '"';
    for (const char* p = value; *p; ++p) {
        // Unsigned, so that bytes from 0x80 up do not compare as negative and pass through
        // unescaped, which keeps UTF-8 intact.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            extra += '\\';
            extra += char(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            extra += buf;
        } else {
            extra += char(c);
        }
    }
    extra += '"';
}

void WidgetInfo::addExtraColor(const char* key, Color value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", unsigned(value.toHex()));
    addExtra(key, static_cast<const char*>(buf));
}

}  // namespace kit
