/*
 * Writes a tree of drawables as text, one JSON object per line, a parent before its children, with
 * depth giving the nesting. dumpTree first measures the shown texts into a map keyed by drawable,
 * then dumpOne walks the tree and looks each one up there. The keys are addresses, so the tree
 * must not change between the two steps.
 */
#include "kit/TreeDump.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "kit/Container.h"
#include "kit/Screen.h"
#include "kit/TextFit.h"
#include "kit/widgets/TextArea.h"
#include "kit/Unicode.h"

namespace kit {

namespace {

// Bytes from 0x80 up pass through unchanged, so UTF-8 stays as it is. The cast to unsigned char
// matters: as a negative char they would fall under the test for control characters. s must not be
// null.
void appendJsonString(std::string& out, const char* s)
{
    out += '"';
    for (const char* p = s; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    out += '"';
}

using Fits = std::map<const Drawable*, TextFit>;

std::string rectJson(const Rect& r)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "[%d,%d,%d,%d]", int(r.x), int(r.y), int(r.width), int(r.height));
    return buf;
}

void dumpOne(const Drawable& d, int depth, int absX, int absY, const Fits& fits, std::ostream& out)
{
    // Lives on the heap because it stays alive while the children are dumped; on the stack it
    // would add its size at each level of nesting.
    auto info = std::make_unique<WidgetInfo>();
    d.describe(*info);
    std::string line = "{\"name\":";
    appendJsonString(line, d.getName());
    line += ",\"kind\":";
    appendJsonString(line, d.kind());
    line += ",\"depth\":" + std::to_string(depth);
    line += ",\"x\":" + std::to_string(absX) + ",\"y\":" + std::to_string(absY);
    line += ",\"w\":" + std::to_string(d.getWidth()) + ",\"h\":" + std::to_string(d.getHeight());
    line += std::string(",\"visible\":") + (d.isVisible() ? "true" : "false");
    line += std::string(",\"touchable\":") + (d.isTouchable() ? "true" : "false");
    line += ",\"alpha\":" + std::to_string(d.getAlpha());
    if (info->hasColor) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "#%06x", unsigned(info->color.toHex()));
        line += ",\"color\":";
        appendJsonString(line, buf);
    }
    line += ",\"text_id\":";
    line += info->hasTextId ? std::to_string(info->textId) : "null";
    line += ",\"bitmaps\":[";
    for (int i = 0; i < info->bitmapCount; ++i) {
        if (i) line += ',';
        line += std::to_string(info->bitmaps[i]);
    }
    line += ']';
    if (info->hasText) {
        // Sized for three UTF-8 bytes per text unit and one more byte, then cut to the length that
        // toUtf8 returns.
        std::string utf8(WidgetInfo::MAX_TEXT * 3 + 1, '\0');
        const size_t n = unicode::toUtf8(utf8.data(), utf8.size(), info->text);
        utf8.resize(n);
        line += ",\"text\":";
        appendJsonString(line, utf8.c_str());
    }
    // Goes in unescaped, so extra must be empty or begin with a comma and hold valid JSON members.
    line += info->extra;
    const auto o = fits.find(&d);
    if (o != fits.end()) {
        // The box the text is seen in and whether it wraps at its area's width.
        line += ",\"fit_box\":" + rectJson(o->second.box);
        line += std::string(",\"wraps\":") + (o->second.wraps ? "true" : "false");
    }
    if (o != fits.end() && !o->second.fits()) {
        const TextFit& f = o->second;
        line += ",\"overflow\":{\"px\":" + std::to_string(f.overflowPx) +
                ",\"lines\":" + std::to_string(f.overflowLines) + ",\"box\":" + rectJson(f.box) +
                ",\"ink\":" + rectJson(f.ink) + "}";
    }
    line += "}\n";
    out << line;
    if (const auto* c = dynamic_cast<const Container*>(&d)) {
        for (const Drawable* child = c->getFirstChild(); child; child = child->getNextSibling()) {
            // A child's position is relative to its parent, so it is added to the parent's
            // absolute one: a parent at 10 and a child at 5 give 15.
            dumpOne(*child, depth + 1, absX + child->getX(), absY + child->getY(), fits, out);
        }
    }
}

}  // namespace

void dumpTree(const Drawable& root, std::ostream& out)
{
    // Shown texts carry the box they are seen in ("fit_box") and whether
    // they wrap; those that do not fit it also an "overflow" key: by how many
    // pixels and lines, the box and the text.
    Fits fits;
    measureTextFits(root, [&](const Drawable& t, const TextFit& f) { fits.emplace(&t, f); });
    // Starting from the root's absolute position gives the right coordinates also when root is
    // only a branch of a larger tree.
    const Rect abs = root.getAbsoluteRect();
    dumpOne(root, 0, abs.x, abs.y, fits, out);
}

void dumpTree(const Screen& screen, std::ostream& out) { dumpTree(screen.getRootContainer(), out); }

}  // namespace kit
