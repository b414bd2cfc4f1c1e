/*
 * Breaks text into lines, then measures, draws or copies them. TextIterator delivers the
 * characters with the wildcard buffers filled in, and nextLine turns an iterator position into one
 * line plus the position where the following line starts. Measuring, drawing and wrapping all
 * repeat that step until a line is marked last, so they agree on the breaks for the same font and
 * wrap width. Iterators are copied freely to look ahead or to reread a line without moving the
 * original.
 */
#include "kit/TextLayout.h"

#include "kit/Font.h"

namespace kit {

TextIterator::TextIterator(const Unicode* text, const Unicode* wildcard1, const Unicode* wildcard2)
    : text_(text), wildcards_{wildcard1, wildcard2} {}

// Units from a wildcard buffer are returned as they are, so a placeholder character inside a
// buffer is not expanded again. A null or empty buffer uses up its placeholder and the loop goes
// on with the text. Zero means the end.
Unicode TextIterator::next() {
    for (;;) {
        if (inWildcard_) {
            if (*inWildcard_) return *inWildcard_++;
            inWildcard_ = nullptr;
        }
        if (!text_ || !*text_) return 0;
        const Unicode c = *text_++;
        if (c != WILDCARD_CHAR) return c;
        // A placeholder takes the next wildcard buffer; without one it shows nothing.
        if (usedWildcards_ < 2) inWildcard_ = wildcards_[usedWildcards_++];
    }
}

// Reads ahead on a copy, because text that is left may consist of placeholders that show nothing.
bool TextIterator::atEnd() const {
    TextIterator copy = *this;
    return copy.next() == 0;
}

// nextLine may break a line before or after these characters without needing a blank.
bool isCjk(Unicode c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

namespace {

// Holds positions rather than characters: users reread count units from start, which gives the
// same units again.
struct Line {
    TextIterator start;
    int count = 0;  // units drawn in the line
    int width = 0;
    TextIterator after;  // where the next line starts
    bool last = false;   // no line follows
};

// Includes the kerning towards the previous character; prev is 0 at the start of a line. A
// character with neither glyph nor fallback takes no room.
int advanceOf(const FontData& font, Unicode prev, Unicode c) {
    const GlyphNode* g = findGlyphOrFallback(font, c);
    if (!g) return 0;
    return g->advance + kerning(font, prev, *g);
}

// The line starting at `it`.
Line nextLine(const FontData& font, const TextIterator& it, int wrapWidth) {
    Line line;
    line.start = it;
    TextIterator cur = it;
    Unicode prev = 0;
    bool hasBreak = false;
    int breakCount = 0, breakWidth = 0;
    TextIterator breakAfter;
    for (;;) {
        const TextIterator before = cur;
        const Unicode c = cur.next();
        if (c == 0) {
            // Reaching the end makes this the last line, even when it is empty. Text ending in a
            // line feed therefore has an empty line after it.
            line.after = before;
            line.last = true;
            return line;
        }
        if (c == u'\n') {
            line.after = cur;
            return line;
        }
        const int adv = advanceOf(font, prev, c);
        // A line takes at least one character, however narrow wrapWidth is, so callers always move
        // forward. Blanks never start a new line themselves, and a wrapWidth of 0 or less turns
        // wrapping off.
        if (wrapWidth > 0 && line.count > 0 && c != u' ' && line.width + adv > wrapWidth) {
            if (isCjk(c) || !hasBreak) {
                // Break before this character.
                line.after = before;
            } else {
                // Goes back to the last break. With advances of 10 and a wrapWidth of 35, "ab cd"
                // reaches 30 after the blank; c would make 40, so the line becomes "ab" with width
                // 20 and the next one starts at c.
                line.count = breakCount;
                line.width = breakWidth;
                line.after = breakAfter;
            }
            return line;
        }
        if (c == u' ') {
            hasBreak = true;
            // Count and width are taken before the blank is added, while breakAfter lies behind
            // it, so the blank at the break belongs to neither line.
            breakCount = line.count;
            breakWidth = line.width;
            breakAfter = cur;
        } else if (isCjk(c)) {
            hasBreak = true;
            // Unlike a blank, this character stays on the line before the break, so it is counted
            // in.
            breakCount = line.count + 1;
            breakWidth = line.width + adv;
            breakAfter = cur;
        }
        line.width += adv;
        ++line.count;
        prev = c;
    }
}

}  // namespace

// With baseline 12 and lineHeight 16, a height of 44 gives (44 - 12) / 16 + 1 = 3 lines and 43
// gives 2. The early return also keeps a zero lineHeight out of the division.
int linesInHeight(const FontData& font, int height) {
    if (font.lineHeight == 0 || height < int(font.baseline) + int(font.lineHeight)) return 1;
    return (height - font.baseline) / font.lineHeight + 1;
}

// Ends at the baseline of the last line, which makes it the counterpart of linesInHeight: 3 lines
// give 2 * 16 + 12 = 44.
int heightOfLines(const FontData& font, int lines) {
    return lines > 0 ? (lines - 1) * font.lineHeight + font.baseline : 0;
}

// Measures up to the first line feed, since nextLine stops there.
int textWidth(const FontData& font, const Unicode* text) { return nextLine(font, TextIterator(text), 0).width; }

TextExtent measureText(const FontData& font, const TextIterator& text, int wrapWidth) {
    TextExtent e;
    // A null text has no lines; an empty one has one empty line.
    if (text.isNull()) return e;
    TextIterator it = text;
    for (;;) {
        const Line line = nextLine(font, it, wrapWidth);
        ++e.lines;
        if (line.width > e.width) e.width = line.width;
        if (line.last) break;
        it = line.after;
    }
    // Counts full line heights, unlike heightOfLines, which stops at the last baseline.
    e.height = e.lines * font.lineHeight;
    return e;
}

namespace {

// True when something other than blanks and line feeds follows `it`.
bool moreToShow(const TextIterator& it) {
    TextIterator cur = it;
    for (Unicode c = cur.next(); c != 0; c = cur.next()) {
        if (c != u' ' && c != u'\n') return true;
    }
    return false;
}

// Shortens `line` to the characters that fit `width` together with the
// font's ellipsis; returns the ellipsis glyph (null: the font has none and
// the line stays as it is).
const GlyphNode* cutWithEllipsis(const FontData& font, Line& line, int width) {
    const GlyphNode* ellipsis = font.ellipsisChar ? findGlyph(font, font.ellipsisChar) : nullptr;
    if (!ellipsis) return nullptr;
    TextIterator li = line.start;
    Unicode prev = 0;
    int count = 0, used = 0;
    for (int i = 0; i < line.count; ++i) {
        const Unicode c = li.next();
        const int adv = advanceOf(font, prev, c);
        // Room for the ellipsis is reserved with each character. In a very narrow box count stays
        // 0 and the ellipsis stands alone.
        if (used + adv + ellipsis->advance > width) break;
        used += adv;
        ++count;
        prev = c;
    }
    // Blanks before the ellipsis are dropped.
    while (count > 0) {
        // The iterator only moves forward, so finding the last kept character means rereading from
        // the start of the line.
        TextIterator scan = line.start;
        Unicode last = 0;
        for (int i = 0; i < count; ++i) last = scan.next();
        if (last != u' ') break;
        --count;
        // Recompute the width of what is left.
        TextIterator w = line.start;
        Unicode p = 0;
        used = 0;
        for (int i = 0; i < count; ++i) {
            const Unicode c = w.next();
            used += advanceOf(font, p, c);
            p = c;
        }
    }
    // line.after is left alone, so drawing can still continue with the following line.
    line.count = count;
    line.width = used + ellipsis->advance;
    return ellipsis;
}

}  // namespace

void drawText(const Graphics& g, const Rect& box, const FontData& font, const TextIterator& text,
              const TextLayoutOptions& options, Color color, uint8_t alpha) {
    if (alpha == 0 || box.isEmpty()) return;
    const bool rotated = options.rotation == TextRotation::Rotate270;
    const Graphics boxG = g.child(box.x, box.y, box);
    const Rect clip = boxG.localClip();
    if (clip.isEmpty()) return;
    // In layout space the text runs along u (the box's width, or its height when rotated).
    const int layoutWidth = rotated ? box.height : box.width;
    const int layoutHeight = rotated ? box.width : box.height;
    const int lineHeight = font.lineHeight;
    // The lines the box holds: those whose baseline lies inside it (at least
    // one); the last of them ends with an ellipsis when more text follows.
    const int linesShown = linesInHeight(font, layoutHeight);
    // The visible band of lines along v.
    const int vFrom = rotated ? clip.x : clip.y;
    const int vTo = rotated ? clip.right() : clip.bottom();
    TextIterator it = text;
    for (int lineTop = 0, lineNo = 0;; lineTop += lineHeight, ++lineNo) {
        Line line = nextLine(font, it, options.wrapWidth);
        if (lineTop >= vTo) break;
        // Trailing blanks and line feeds do not count as hidden text and bring no ellipsis.
        const bool lastShown = lineNo + 1 == linesShown && !line.last && moreToShow(line.after);
        const GlyphNode* ellipsis = nullptr;
        // A line that is too wide is cut wherever it stands, not just at the bottom of the box.
        if (lastShown || line.width > layoutWidth) ellipsis = cutWithEllipsis(font, line, layoutWidth);
        // Lines above the visible band are still laid out, because that is how the start of the
        // next line is found; only their drawing is skipped.
        if (lineTop + lineHeight > vFrom) {
            int pen = 0;
            if (options.alignment == Alignment::Center) pen = (layoutWidth - line.width) / 2;
            else if (options.alignment == Alignment::Right) pen = layoutWidth - line.width;
            TextIterator li = line.start;
            Unicode prev = 0;
            const int baseline = lineTop + font.baseline;
            auto draw = [&](const GlyphNode& gl) {
                if (rotated) boxG.drawGlyphRotated270(font, gl, pen, baseline, box.height, color, alpha);
                else boxG.drawGlyph(font, gl, pen, baseline, color, alpha);
                pen += gl.advance;
            };
            for (int i = 0; i < line.count; ++i) {
                const Unicode c = li.next();
                const GlyphNode* gl = findGlyphOrFallback(font, c);
                if (!gl) continue;
                pen += kerning(font, prev, *gl);
                draw(*gl);
                prev = c;
            }
            // Drawn without kerning, matching the width that cutWithEllipsis reserved.
            if (ellipsis) draw(*ellipsis);
        }
        // A line cut only for its width does not end the loop; the lines below it still follow.
        if (line.last || (ellipsis && lastShown)) break;
        it = line.after;
    }
}

int wrapText(const FontData& font, const TextIterator& text, int wrapWidth, Unicode* dst, int dstSize) {
    if (dstSize <= 0) return 0;
    int n = 0;
    if (!text.isNull()) {
        TextIterator it = text;
        for (bool first = true;; first = false) {
            const Line line = nextLine(font, it, wrapWidth);
            // Breaks made by wrapping become real line feeds, so "ab cd" wrapped after the blank
            // is stored as "ab", a line feed and "cd". The n + 1 test keeps a unit free for the
            // terminator.
            if (!first && n + 1 < dstSize) dst[n++] = u'\n';
            TextIterator li = line.start;
            for (int i = 0; i < line.count && n + 1 < dstSize; ++i) dst[n++] = li.next();
            if (line.last) break;
            it = line.after;
        }
    }
    dst[n] = 0;
    return n;
}

int flattenText(const TextIterator& text, Unicode* dst, int dstSize) {
    if (dstSize <= 0) return 0;
    TextIterator it = text;
    int n = 0;
    // Space is tested before next() is called, so no character is taken that cannot be stored.
    for (Unicode c; n + 1 < dstSize && (c = it.next()) != 0;) dst[n++] = c;
    dst[n] = 0;
    return n;
}

}  // namespace kit
