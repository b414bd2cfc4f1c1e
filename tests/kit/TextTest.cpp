// Text layout and drawing with a hand-made font: measuring, alignment,
// wildcards, line feeds, wrapping, rotation, fallback glyphs, glyph formats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitTestSupport.h"
#include "TestApp.h"
#include "kit/Blend.h"
#include "kit/Font.h"
#include "kit/TextFit.h"
#include "kit/TextLayout.h"
#include "kit/widgets/Box.h"
#include "kit/Container.h"
#include "kit/widgets/ButtonWithLabel.h"
#include "kit/widgets/TextArea.h"

using kit::Alignment;
using kit::Color;
using kit::Rect;
using kit::TextIterator;
using kit::Unicode;
using kittest::Scene;

namespace {

constexpr uint16_t WHITE = 0xFFFF;

// The text as rows of '#' (pixel set) and '.', for readable expectations.
std::vector<std::string> picture(const Scene& s, const Rect& r) {
    std::vector<std::string> rows;
    for (int y = r.y; y < r.bottom(); ++y) {
        std::string row;
        for (int x = r.x; x < r.right(); ++x) row += s.px(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Columns that hold any set pixel in rows [y0, y1).
std::string columns(const Scene& s, int y0, int y1) {
    std::string out;
    for (int x = 0; x < s.hal.getDisplayWidth(); ++x) {
        bool any = false;
        for (int y = y0; y < y1; ++y) any = any || s.px(x, y) != 0;
        out += any ? '#' : '.';
    }
    return out;
}

struct TextScene : Scene {
    kittest::InstalledResources res;
    TextScene(int16_t w, int16_t h) : Scene(w, h) {}
    kit::TypedText text(const Unicode* s, Alignment a = Alignment::Left, kit::FontId font = 0) {
        res.texts.entries.push_back({s, font, a});
        return kit::TypedText(kit::TypedTextId(res.texts.entries.size() - 1));
    }
};

}  // namespace

TEST(Font, GlyphLookupFallbackAndKerning) {
    const kit::FontData& f = kittest::testFont();
    ASSERT_NE(kit::findGlyph(f, u'B'), nullptr);
    EXPECT_EQ(kit::findGlyph(f, u'Z'), nullptr);
    EXPECT_EQ(kit::findGlyphOrFallback(f, u'Z')->unicode, u'?');
    EXPECT_EQ(kit::kerning(f, u'A', *kit::findGlyph(f, u'B')), -1);
    EXPECT_EQ(kit::kerning(f, u'B', *kit::findGlyph(f, u'B')), 0);
}

TEST(Font, DepthBelowLineIsTheDeepestGlyphsOverhang) {
    // The hand-made font keeps every glyph inside its line.
    EXPECT_EQ(kit::depthBelowLine(kittest::testFont()), 0);
    // 'Q' starts 2 rows above the baseline (row 3) and is 6 rows high, so its
    // last row is row 8: 3 rows below a line of 6.
    const uint8_t pixels[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const kit::GlyphNode glyphs[] = {
        {0, u'A', 1, 4, 4, 0, 2, 0, 0, 0},
        {0, u'Q', 1, 6, 2, 0, 2, 0, 0, 0},
    };
    const kit::FontData deep = {glyphs, 2, pixels, nullptr, 0, kittest::LINE_HEIGHT, kittest::BASELINE, 4,
                                true,   0, 0,      u'?',    0};
    EXPECT_EQ(kit::depthBelowLine(deep), 3);
}

TEST(Font, GlyphAlphaInBothPixelFormats) {
    // 'h' holds the levels top to bottom: 4 bpp 15,10,5,0; 2 bpp 3,2,1,0.
    const uint8_t want4[] = {255, 170, 85, 0};
    const uint8_t want2[] = {255, 170, 85, 0};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(kit::glyphAlpha(kittest::testFont(), *kit::findGlyph(kittest::testFont(), u'h'), 0, row), want4[row]);
        const kit::FontData& f2 = kittest::testFontPacked2bpp();
        EXPECT_EQ(kit::glyphAlpha(f2, *kit::findGlyph(f2, u'h'), 0, row), want2[row]);
    }
    // Packed rows: 'A' is 3 pixels wide, so its second row starts mid-byte.
    const kit::FontData& f2 = kittest::testFontPacked2bpp();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) EXPECT_EQ(kit::glyphAlpha(f2, *kit::findGlyph(f2, u'A'), col, row), 255);
}

TEST(TextLayout, MeasuresWithKerningWildcardsLinesAndFallback) {
    const kit::FontData& f = kittest::testFont();
    const Unicode wild[] = u"BB";
    struct Case {
        const Unicode* text;
        const Unicode* w1;
        int width, lines;
    } cases[] = {
        {u"AB", nullptr, 4 + 3 - 1, 1},             // kerning pulls B one pixel in
        {u"A\u0002A", wild, 4 + 3 - 1 + 3 + 4, 1},  // the wildcard's text counts (and kerns)
        {u"A\u0002", nullptr, 4, 1},                // no buffer: the placeholder shows nothing
        {u"AAA\nB", nullptr, 12, 2},                // widest line
        {u"Z", nullptr, 2, 1},                      // missing glyph measures as '?'
        {u"", nullptr, 0, 1},
        {u"A\n", nullptr, 4, 2},
    };
    for (const Case& c : cases) {
        const kit::TextExtent e = kit::measureText(f, TextIterator(c.text, c.w1));
        EXPECT_EQ(e.width, c.width) << std::string(c.text, c.text + 2);
        EXPECT_EQ(e.lines, c.lines);
        EXPECT_EQ(e.height, c.lines * kittest::LINE_HEIGHT);
    }
    EXPECT_EQ(kit::measureText(f, TextIterator(nullptr)).lines, 0);
}

TEST(TextLayout, WrapsBetweenWordsCjkCharactersAndInsideLongWords) {
    const kit::FontData& f = kittest::testFont();
    struct Case {
        const Unicode* text;
        int wrapWidth;
        std::u16string flattenedLines;  // lines joined by '|'
    } cases[] = {
        {u"AA AA AA", 18, u"AA AA|AA"},  // "AA AA" = 8+2+8 = 18 fits exactly
        {u"AA AA AA", 17, u"AA|AA|AA"},
        {u"AAAAA", 9, u"AA|AA|A"},  // a word wider than the line breaks between characters
        {u"\u4E00\u4E00\u4E00", 10, u"\u4E00\u4E00|\u4E00"},
        {u"A\u4E00\u4E00", 10, u"A\u4E00|\u4E00"},
        {u"AA\nAA AA", 100, u"AA|AA AA"},
    };
    for (const Case& c : cases) {
        Unicode out[64];
        kit::wrapText(f, TextIterator(c.text), c.wrapWidth, out, 64);
        std::u16string got(out);
        for (auto& u : got)
            if (u == u'\n') u = u'|';
        EXPECT_EQ(got, c.flattenedLines) << c.wrapWidth;
        const kit::TextExtent e = kit::measureText(f, TextIterator(c.text), c.wrapWidth);
        EXPECT_LE(e.width, c.wrapWidth);
    }
}

TEST(TextArea, AlignsEachLineInTheWidth) {
    struct Case {
        Alignment a;
        const char* line1;  // columns of "AA" (width 8) then "B" (width 3) in a 14-wide area
        const char* line2;
    } cases[] = {
        {Alignment::Left, "###.###.......", "##............"},
        {Alignment::Center, "...###.###....", ".....##......."},
        {Alignment::Right, "......###.###.", "...........##."},
    };
    for (const Case& c : cases) {
        TextScene s(14, 12);
        kit::TextArea t;
        t.setTypedText(s.text(u"AA\nB", c.a));
        t.setColor(Color::hex(0xFFFFFF));
        t.setPosition(0, 0, 14, 12);
        s.screen.add(t);
        s.hal.runFrames(1);
        EXPECT_EQ(columns(s, 0, 6), c.line1) << int(c.a);
        EXPECT_EQ(columns(s, 6, 12), c.line2) << int(c.a);
        // Glyphs sit on the baseline: rows 1..4 of each line.
        EXPECT_EQ(columns(s, 0, 1), std::string(14, '.'));
        EXPECT_EQ(columns(s, 5, 6), std::string(14, '.'));
        EXPECT_EQ(s.px(int(std::string(c.line1).find('#')), 1), WHITE);
    }
}

TEST(TextArea, WildcardsAreReadAtDrawTimeAndResizeMeasures) {
    TextScene s(40, 10);
    Unicode buffer[8] = u"A";
    kit::TextAreaWithOneWildcard t;
    t.setTypedText(s.text(u"B\u0002"));
    t.setWildcard(buffer);
    t.setColor(Color::hex(0xFFFFFF));
    t.resizeToCurrentText();
    EXPECT_EQ(t.getWidth(), 3 + 4);
    EXPECT_EQ(t.getHeight(), kittest::LINE_HEIGHT);
    s.screen.add(t);
    s.hal.runFrames(1);
    EXPECT_EQ(columns(s, 0, 6).substr(0, 8), "##.###..");
    buffer[1] = u'A';
    t.resizeToCurrentText();
    t.invalidate();
    s.hal.runFrames(1);
    EXPECT_EQ(columns(s, 0, 6).substr(0, 12), "##.###.###..");

    kit::TextAreaWithTwoWildcards two;
    const Unicode w1[] = u"AB", w2[] = u"B";
    two.setTypedText(s.text(u"\u0002 \u0002"));
    two.setWildcard1(w1);
    two.setWildcard2(w2);
    kit::WidgetInfo info;
    two.describe(info);
    EXPECT_EQ(std::u16string(info.text), u"AB B");
}

TEST(TextArea, WrapsInsideItsWidthAndFallbackGlyphIsDrawn) {
    TextScene s(12, 18);
    kit::TextArea t;
    t.setTypedText(s.text(u"AA Z"));
    t.setColor(Color::hex(0xFFFFFF));
    t.setPosition(0, 0, 10, 18);
    s.screen.add(t);
    s.hal.runFrames(1);
    EXPECT_EQ(columns(s, 0, 6), "###.###.....");
    EXPECT_EQ(columns(s, 6, 12), "#...........");  // 'Z' drawn as '?' on the second line
    t.setWrapping(false);
    t.invalidate();
    s.hal.runFrames(1);
    EXPECT_EQ(columns(s, 6, 12), "............");
    EXPECT_EQ(columns(s, 0, 6), "###.###.....");  // the '?' at column 10 is clipped at the area's width
}

TEST(TextArea, Rotation270ReadsUpwardsAndSwapsTheMeasuredSize) {
    TextScene s(10, 12);
    kit::TextArea t;
    t.setTypedText(s.text(u"Ah"));
    t.setColor(Color::hex(0xFFFFFF));
    t.setRotation(kit::TextRotation::Rotate270);
    t.resizeToCurrentText();
    EXPECT_EQ(t.getWidth(), kittest::LINE_HEIGHT);
    EXPECT_EQ(t.getHeight(), 4 + 2);
    s.screen.add(t);
    s.hal.runFrames(1);
    // Unrotated, "Ah" is A in columns 0-2 and h (fading downwards) in column 4,
    // rows 1-4. Turned, the text starts at the bottom and its top is at the left.
    EXPECT_EQ(picture(s, Rect(0, 0, 6, 6)), (std::vector<std::string>{
                                                "......",
                                                ".###..",  // h: bright at the left
                                                "......",
                                                ".####.",  // A
                                                ".####.",
                                                ".####.",
                                            }));
    EXPECT_GT(s.px(1, 1), s.px(3, 1));
}

TEST(TextArea, ColourAndAlphaAreApplied) {
    TextScene s(4, 6);
    kit::TextArea t;
    t.setTypedText(s.text(u"h"));
    t.setColor(Color::hex(0xFF0000));
    t.setAlpha(128);
    t.resizeToCurrentText();
    s.screen.add(t);
    s.hal.runFrames(1);
    EXPECT_EQ(s.px(0, 1), kit::blend565(0xF800, 0, 128));  // glyph alpha 255 x 128
    EXPECT_EQ(s.px(0, 2), kit::blend565(0xF800, 0, kit::mulAlpha(170, 128)));
    EXPECT_EQ(s.px(0, 4), 0);  // glyph alpha 0
}

TEST(TextArea, FollowsTheDatabaseAtDrawTime) {
    TextScene s(20, 6);
    kit::TextArea t;
    t.setTypedText(s.text(u"A"));
    t.setColor(Color::hex(0xFFFFFF));
    t.setPosition(0, 0, 20, 6);
    s.screen.add(t);
    s.hal.runFrames(1);
    EXPECT_EQ(columns(s, 0, 6).substr(0, 4), "###.");
    s.res.texts.entries[0].text = u"B";  // e.g. another language
    t.invalidate();
    s.hal.runFrames(1);
    EXPECT_EQ(columns(s, 0, 6).substr(0, 4), "##..");
}

TEST(ButtonWithLabel, CentresTheLabelAndUsesThePressedColour) {
    TextScene s(20, 20);
    kit::ButtonWithLabel b;
    b.setBitmaps(kit::BITMAP_INVALID, kit::BITMAP_INVALID);
    b.setPosition(0, 0, 20, 20);
    b.setLabelText(s.text(u"B"));
    b.setLabelColor(Color::hex(0xFF0000));
    b.setLabelColorPressed(Color::hex(0x0000FF));
    s.screen.add(b);
    s.hal.runFrames(1);
    // "B" is 3 wide, 6 high: x from (20-3)/2 = 8, line top (20-6)/2 = 7, pixels on rows 8..11.
    EXPECT_EQ(s.px(8, 8), 0xF800);
    EXPECT_EQ(s.px(9, 11), 0xF800);
    EXPECT_EQ(s.px(8, 7), 0);
    EXPECT_EQ(s.px(7, 8), 0);
    s.hal.press(1, 1);
    EXPECT_EQ(s.px(8, 8), 0x001F);
}

namespace {

// The test font's glyphs with an ellipsis: three dots on the baseline row.
const uint8_t ELLIPSIS_PIXELS[] = {
    0xFF, 0x0F, 0xFF, 0x0F, 0xFF, 0x0F, 0xFF, 0x0F,  // 'A' 3x4
    0x0F, 0x0F, 0x0F, 0x0F,                          // '?' 1x4 (offset 8)
    0xFF, 0x0F,                                      // U+2026 3x1 (offset 12)
};
const kit::GlyphNode ELLIPSIS_GLYPHS[] = {
    {0, u' ', 0, 0, 0, 0, 2, 0, 0, 0},
    {8, u'?', 1, 4, 4, 0, 2, 0, 0, 0},
    {0, u'A', 3, 4, 4, 0, 4, 0, 0, 0},
    {12, 0x2026, 3, 1, 1, 0, 4, 0, 0, 0},
};
const kit::FontData ELLIPSIS_FONT = {
    ELLIPSIS_GLYPHS, 4, ELLIPSIS_PIXELS, nullptr, 0, kittest::LINE_HEIGHT, kittest::BASELINE, 4, true, 0, 0, u'?',
    0x2026};

// One row of the drawn box as '#' and '.'.
std::string drawnRow(const kit::FrameBuffer& fb, int y) {
    std::string out;
    for (int x = 0; x < fb.width(); ++x) out += fb.pixel(x, y) ? '#' : '.';
    return out;
}

}  // namespace

// Text wider than its box ends with the ellipsis where it stops fitting; a
// box that runs out of lines ends its last line the same way.
TEST(TextLayout, TextThatDoesNotFitEndsWithTheEllipsis) {
    struct Case {
        const char* what;
        const Unicode* text;
        int width, height;
        Alignment alignment;
        bool wraps;
        int line;          // the line whose rows are checked
        const char* top;   // its row 1: the letters' tops (the ellipsis has none)
        const char* base;  // its row 4: letters and the ellipsis' dots
    } cases[] = {
        {"too wide", u"AAAA", 14, 6, Alignment::Left, false, 0, "###.###.......", "###.###.###..."},
        {"too wide, right", u"AAAA", 14, 6, Alignment::Right, false, 0, "..###.###.....", "..###.###.###."},
        {"fits exactly", u"AAA", 12, 6, Alignment::Left, false, 0, "###.###.###.", "###.###.###."},
        {"blank before the cut", u"A AAA", 13, 6, Alignment::Left, false, 0, "###..........", "###.###......"},
        {"out of lines", u"AA AA AA", 10, 12, Alignment::Left, true, 1, "###.......", "###.###..."},
        {"first of two lines", u"AA AA AA", 10, 12, Alignment::Left, true, 0, "###.###...", "###.###..."},
        {"line feed at the end", u"AA\n", 10, 6, Alignment::Left, false, 0, "###.###...", "###.###..."},
        {"too wide in a wrapping box", u"AAAA", 10, 12, Alignment::Left, true, 0, "###.###...", "###.###..."},
    };
    for (const Case& c : cases) {
        kit::FrameBuffer fb(int16_t(c.width), int16_t(c.height));
        fb.fill(fb.bounds(), 0);
        const kit::Graphics g(fb, 0, 0, fb.bounds());
        kit::TextLayoutOptions opt;
        opt.alignment = c.alignment;
        opt.wrapWidth = c.wraps ? c.width : 0;
        kit::drawText(g, fb.bounds(), ELLIPSIS_FONT, TextIterator(c.text), opt, Color::hex(0xFFFFFF));
        const int top = c.line * kittest::LINE_HEIGHT;
        EXPECT_EQ(drawnRow(fb, top + 1), c.top) << c.what;
        EXPECT_EQ(drawnRow(fb, top + 4), c.base) << c.what;
    }
}

// A button label wider than the button ends with the ellipsis too.
TEST(ButtonWithLabel, LabelWiderThanTheButtonEndsWithTheEllipsis) {
    struct EllipsisFonts : kit::FontProvider {
        const kit::FontData* getFont(kit::FontId n) const override { return n == 0 ? &ELLIPSIS_FONT : nullptr; }
    } fonts;
    TextScene s(14, 6);
    kit::FontProvider::install(&fonts);
    kit::ButtonWithLabel b;
    b.setBitmaps(kit::BITMAP_INVALID, kit::BITMAP_INVALID);
    b.setLabelText(s.text(u"AAAA"));
    b.setLabelColor(Color::hex(0xFFFFFF));
    b.setPosition(0, 0, 14, 6);
    s.screen.add(b);
    s.hal.runFrames(1);
    kit::FontProvider::install(&s.res.fonts);
    std::string base;
    for (int x = 0; x < 14; ++x) base += s.px(x, 4) == WHITE ? '#' : '.';
    EXPECT_EQ(base, ".###.###.###..");  // the shortened label (12 wide) centred
}

// The fit of a text in the box the user sees it in: its own area, narrowed
// to the box, image, button or slider drawn under its start.
TEST(TextFit, MeasuresAgainstTheFrameUnderTheText) {
    struct Case {
        const char* what;
        int16_t frameX, frameW;  // a box drawn under the text (width 0: none)
        Alignment align;
        int16_t textW;  // the text area (at x 10); "AAAA" needs 16
        int px;
        int frameWidthSeen;  // the box's width (0: the area's own)
    } cases[] = {
        {"fits its own area", 0, 0, Alignment::Left, 20, 0, 0},
        {"cut by its own area", 0, 0, Alignment::Left, 12, 4, 0},
        {"centred and cut: both sides", 0, 0, Alignment::Center, 12, 4, 0},
        {"runs out of the box it stands on", 5, 20, Alignment::Left, 40, 1, 15},
        {"right-aligned past the box", 5, 40, Alignment::Right, 40, 5, 35},
        {"the box ends right of the area", 5, 60, Alignment::Left, 20, 0, 0},
        {"a box that does not hold its start", 30, 40, Alignment::Left, 40, 0, 0},
    };
    for (const Case& c : cases) {
        TextScene s(80, 20);
        kit::Box frame;
        frame.setPosition(c.frameX, 0, c.frameW, 20);
        frame.setColor(Color::hex(0x202020));
        if (c.frameW > 0) s.screen.add(frame);
        kit::TextArea t;
        t.setTypedText(s.text(u"AAAA", c.align));
        t.setWrapping(false);
        t.setPosition(10, 2, c.textW, 6);
        s.screen.add(t);
        int seen = 0;
        kit::TextFit fit;
        kit::measureTextFits(s.screen.getRootContainer(), [&](const kit::Drawable& a, const kit::TextFit& f) {
            if (&a == &t) fit = f, ++seen;
        });
        ASSERT_EQ(seen, 1) << c.what;
        EXPECT_EQ(fit.overflowPx, c.px) << c.what;
        EXPECT_EQ(fit.ink.width, 16) << c.what;
        EXPECT_EQ(fit.box.width, c.frameWidthSeen ? c.frameWidthSeen : c.textW) << c.what;
        EXPECT_EQ(fit.frame != nullptr, c.frameWidthSeen != 0) << c.what;
    }
}

TEST(TextFit, CountsTheLinesTheHeightHidesAndSkipsHiddenTexts) {
    TextScene s(40, 40);
    kit::Container group;
    group.setPosition(0, 0, 40, 40);
    kit::TextArea shown, hidden;
    shown.setTypedText(s.text(u"AA\nAA\nAA"));
    shown.setPosition(0, 0, 20, 11);  // two lines show: baselines at 5 and 11
    hidden.setTypedText(s.text(u"AAAAAAAAAA"));
    hidden.setWrapping(false);
    hidden.setPosition(0, 20, 4, 6);
    group.add(shown);
    group.add(hidden);
    group.setVisible(true);
    s.screen.add(group);
    std::vector<const kit::Drawable*> seen;
    int lines = -1;
    const auto measure = [&] {
        seen.clear();
        kit::measureTextFits(s.screen.getRootContainer(), [&](const kit::Drawable& a, const kit::TextFit& f) {
            seen.push_back(&a);
            if (&a == &shown) lines = f.overflowLines;
        });
    };
    measure();
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(seen.size(), 2u);
    hidden.setVisible(false);
    measure();
    EXPECT_EQ(seen, (std::vector<const kit::Drawable*>{&shown}));
    group.setVisible(false);  // a hidden parent hides its texts
    measure();
    EXPECT_TRUE(seen.empty());
}

TEST(TextFit, AButtonsLabelIsSeenInTheWholeButtonCentred) {
    // "AAAA" is 16 pixels wide: it fits a 20-pixel button and runs 2 pixels
    // out of each side of a 12-pixel one.
    for (const auto& [width, px] : {std::pair{20, 0}, std::pair{12, 4}}) {
        TextScene s(40, 40);
        kit::ButtonWithLabel b;
        b.setLabelText(s.text(u"AAAA", Alignment::Left));
        b.setPosition(4, 4, int16_t(width), 10);
        s.screen.add(b);
        int seen = 0;
        kit::TextFit fit;
        kit::measureTextFits(s.screen.getRootContainer(), [&](const kit::Drawable& d, const kit::TextFit& f) {
            if (&d == &b) fit = f, ++seen;
        });
        ASSERT_EQ(seen, 1) << width;
        EXPECT_EQ(fit.box.x, 4) << width;
        EXPECT_EQ(fit.box.width, width) << width;
        EXPECT_EQ(fit.ink.x, 4 + (width - 16) / 2) << width;
        EXPECT_EQ(fit.overflowPx, px) << width;
        EXPECT_FALSE(fit.wraps);
    }
}
