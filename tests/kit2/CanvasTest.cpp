// Anti-aliased lines and circles: coverage at chosen pixels (inside full,
// on the edge about half, outside none), end caps, arcs, painter colour and
// alpha, and clipping to the widget rectangle and to the redrawn area.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Scene.h"
#include "kit/canvas/Circle.h"
#include "kit/canvas/Line.h"

using kit::Circle;
using kit::Line;
using kit::toQ5;
using namespace kit2test;

namespace {

// Coverage of a white shape over the black display, read from the 6-bit green channel.
float coverageAt(const Scene& s, int x, int y) { return float((s.hal.pixel(x, y) >> 5) & 0x3F) / 63.0f; }

// A display pixel and the share of it that the shape should cover, from 0 to 1.
struct Probe {
    int x, y;
    float expected;
};

// One row of the coverage table: setup configures the shape that isLine names, and only that shape
// is put on the screen.
struct ShapeCase {
    const char* name;
    std::function<void(Line&, Circle&)> setup;  // sets up one of the two; the other stays hidden
    bool isLine;
    std::vector<Probe> probes;
};

// Takes coordinates and width in pixels, relative to the widget, and converts them to the
// fixed-point form that the shapes expect.
void line(Line& l, float x1, float y1, float x2, float y2, float width, Line::LineEndingStyle ending) {
    l.setLine(toQ5(x1), toQ5(y1), toQ5(x2), toQ5(y2));
    l.setLineWidth(toQ5(width));
    l.setLineEndingStyle(ending);
}

// A width of 0 gives a filled disc, as the disc case shows. Angles are in degrees, with 0 at the
// top and growing clockwise; the defaults draw the full circle.
void circle(Circle& c, float cx, float cy, float r, float width, int16_t from = 0, int16_t to = 360) {
    c.setCircle(toQ5(cx), toQ5(cy), toQ5(r));
    c.setLineWidth(toQ5(width));
    c.setArc(from, to);
}

}  // namespace

TEST(Canvas, CoverageOfLinesAndCircles) {
    // Coordinates name pixel edges, not centres: a line at y = 8 of width 2 covers 7..9, which is
    // rows 7 and 8 in full, and with width 1 it covers half of each. A round cap of radius 1 fills
    // a quarter disc of the pixel past the end, pi / 4 = 0.79. The disc of radius 4 around 8.5
    // ends at 12.5, halfway through pixel 12. The ring's width lies evenly about its radius: 5
    // with width 2 spans 4..6, so it ends at 14.5.
    const std::vector<ShapeCase> cases = {
        {"flat line 2px",
         [](Line& l, Circle&) { line(l, 2, 8, 12, 8, 2, Line::BUTT_CAP_ENDING); },
         true,
         {{5, 7, 1}, {5, 8, 1}, {5, 6, 0}, {5, 9, 0}, {2, 8, 1}, {1, 8, 0}, {11, 8, 1}, {12, 8, 0}}},
        {"round caps reach past the ends",
         [](Line& l, Circle&) { line(l, 2, 8, 12, 8, 2, Line::ROUND_CAP_ENDING); },
         true,
         {{5, 7, 1}, {12, 8, 0.79f}, {1, 7, 0.79f}, {13, 8, 0}, {0, 8, 0}}},
        {"square caps",
         [](Line& l, Circle&) { line(l, 2, 8, 12, 8, 2, Line::SQUARE_CAP_ENDING); },
         true,
         {{12, 8, 1}, {1, 7, 1}, {13, 8, 0}}},
        {"1px line between two rows",
         [](Line& l, Circle&) { line(l, 2, 8, 12, 8, 1, Line::BUTT_CAP_ENDING); },
         true,
         {{5, 7, 0.5f}, {5, 8, 0.5f}, {5, 6, 0}, {5, 9, 0}}},
        {"vertical 3px line",
         [](Line& l, Circle&) { line(l, 8, 2, 8, 14, 3, Line::BUTT_CAP_ENDING); },
         true,
         {{6, 8, 0.5f}, {7, 8, 1}, {8, 8, 1}, {9, 8, 0.5f}, {10, 8, 0}, {5, 8, 0}}},
        {"diagonal",
         [](Line& l, Circle&) { line(l, 0, 0, 16, 16, 2, Line::BUTT_CAP_ENDING); },
         true,
         {{8, 8, 1}, {3, 3, 1}, {8, 11, 0}, {11, 8, 0}}},
        {"zero width draws nothing",
         [](Line& l, Circle&) { line(l, 2, 8, 12, 8, 0, Line::ROUND_CAP_ENDING); },
         true,
         {{5, 7, 0}, {5, 8, 0}}},
        {"disc",
         [](Line&, Circle& c) { circle(c, 8.5f, 8.5f, 4, 0); },
         false,
         {{8, 8, 1}, {6, 10, 1}, {8, 12, 0.5f}, {8, 4, 0.5f}, {12, 8, 0.5f}, {8, 13, 0}, {3, 3, 0}}},
        {"ring",
         [](Line&, Circle& c) { circle(c, 8.5f, 8.5f, 5, 2); },
         false,
         {{8, 8, 0}, {8, 13, 1}, {8, 14, 0.5f}, {8, 15, 0}, {3, 8, 1}, {8, 11, 0}}},
        {"quarter arc from the top clockwise",
         [](Line&, Circle& c) { circle(c, 8.5f, 8.5f, 5, 2, 0, 90); },
         false,
         {{12, 4, 0.84f}, {13, 8, 0.5f}, {8, 13, 0}, {3, 8, 0}, {4, 4, 0}}},
        {"arc given end first",
         [](Line&, Circle& c) { circle(c, 8.5f, 8.5f, 5, 2, 90, 0); },
         false,
         {{12, 4, 0.84f}, {8, 13, 0}}},
        {"arc across 0 degrees",
         [](Line&, Circle& c) { circle(c, 8.5f, 8.5f, 5, 2, -90, 0); },
         false,
         {{4, 4, 0.84f}, {3, 8, 0.5f}, {12, 4, 0}, {8, 13, 0}}},
        {"no radius draws nothing", [](Line&, Circle& c) { circle(c, 8.5f, 8.5f, 0, 0); }, false, {{8, 8, 0}}},
    };
    for (const ShapeCase& tc : cases) {
        // A new display for each case keeps one shape's pixels out of the next one's probes.
        Scene s(16, 16);
        kit::PainterRGB565 white(WHITE);
        Line l;
        Circle c;
        l.setPosition(0, 0, 16, 16);
        c.setPosition(0, 0, 16, 16);
        l.setPainter(white);
        c.setPainter(white);
        tc.setup(l, c);
        // The cast gives both branches the common type Drawable, so the result is a reference to
        // the chosen shape and not a copy.
        s.screen.add(tc.isLine ? static_cast<kit::Drawable&>(l) : c);
        s.redraw();
        for (const Probe& p : tc.probes) {
            // One step of the 6-bit green channel is 1/63, about 0.016, so the tolerance allows
            // nearly four steps of rounding.
            EXPECT_NEAR(coverageAt(s, p.x, p.y), p.expected, 0.06f) << tc.name << " at " << p.x << "," << p.y;
        }
        // HasFailure looks at the whole test, so once a case has failed, the later cases save
        // their pictures too.
        if (::testing::Test::HasFailure()) s.save(std::string("canvas-") + tc.name);
    }
}

TEST(Canvas, PainterColourAndAlphaTimesWidgetAlpha) {
    struct Case {
        kit::Color color;
        uint8_t painterAlpha, widgetAlpha;
        uint16_t expected;  // the covered pixel over black (half: 16/32/16 of 31/63/31)
    };
    // The two alphas multiply: 128 with 128 is about a quarter, 8/16/8 of 31/63/31, which is
    // 0x4208. A zero in either one leaves the black untouched.
    const Case cases[] = {
        {RED, 255, 255, 0xF800},   {kit::Color{0, 255, 0}, 255, 255, 0x07E0},
        {WHITE, 128, 255, 0x8410}, {WHITE, 255, 128, 0x8410},
        {WHITE, 128, 128, 0x4208}, {WHITE, 0, 255, 0},
        {WHITE, 255, 0, 0},
    };
    for (const Case& tc : cases) {
        Scene s(16, 16);
        kit::PainterRGB565 painter(tc.color, tc.painterAlpha);
        Line l;
        l.setPosition(0, 0, 16, 16);
        l.setPainter(painter);
        l.setAlpha(tc.widgetAlpha);
        // Width 4 around y = 8 covers rows 6..9 in full, so the pixel probed at (6, 8) depends on
        // colour and alpha alone, with no edge coverage mixed in.
        line(l, 2, 8, 12, 8, 4, Line::BUTT_CAP_ENDING);
        s.screen.add(l);
        s.redraw();
        EXPECT_EQ(s.hal.pixel(6, 8), tc.expected) << int(tc.painterAlpha) << " x " << int(tc.widgetAlpha);
        EXPECT_EQ(s.hal.pixel(6, 2), 0u);
    }
}

TEST(Canvas, OnePainterServesManyShapes) {
    Scene s(16, 16);
    kit::PainterRGB565 painter(WHITE);
    Line a, b;
    Circle c;
    for (kit::CanvasWidget* w : {static_cast<kit::CanvasWidget*>(&a), static_cast<kit::CanvasWidget*>(&b),
                                 static_cast<kit::CanvasWidget*>(&c)}) {
        w->setPosition(0, 0, 16, 16);
        w->setPainter(painter);
        s.screen.add(*w);
    }
    line(a, 1, 2, 15, 2, 2, Line::BUTT_CAP_ENDING);
    line(b, 1, 14, 15, 14, 2, Line::BUTT_CAP_ENDING);
    circle(c, 8, 8, 2, 0);
    s.redraw();
    // The colour changes on the painter only. For all three shapes to turn red at the next redraw
    // they must refer to the painter, so it has to outlive their drawing.
    painter.setColor(RED);
    s.redraw();
    EXPECT_EQ(s.hal.pixel(5, 1), 0xF800);
    EXPECT_EQ(s.hal.pixel(5, 13), 0xF800);
    EXPECT_EQ(s.hal.pixel(7, 7), 0xF800);
}

TEST(Canvas, ShapesAreClippedToTheWidgetRectangle) {
    Scene s(16, 16);
    kit::PainterRGB565 white(WHITE);
    Line l;
    Circle c;
    // The widgets cover display pixels 4..11 both ways, and shape coordinates count from the
    // widget's corner: the line at y = 4 lies at display row 8, and the disc's centre (8, 8) lands
    // on (12, 12), just outside.
    l.setPosition(4, 4, 8, 8);
    c.setPosition(4, 4, 8, 8);
    l.setPainter(white);
    c.setPainter(white);
    // A line running far beyond both sides, and a disc centred on the widget's corner.
    line(l, -10, 4, 30, 4, 4, Line::ROUND_CAP_ENDING);
    circle(c, 8, 8, 3, 0);
    s.screen.add(l);
    s.screen.add(c);
    s.redraw();
    // Only the disc's upper left quarter falls inside the widget, so (11, 11) is lit while its own
    // centre pixel (12, 12) stays black.
    const struct {
        int x, y;
        bool lit;
    } probes[] = {{3, 7, false},  {4, 7, true},    {11, 7, true},   {12, 7, false}, {7, 3, false},
                  {11, 11, true}, {12, 12, false}, {13, 13, false}, {10, 11, true}};
    for (const auto& p : probes) {
        EXPECT_EQ(s.hal.pixel(p.x, p.y) != 0, p.lit) << p.x << "," << p.y;
    }
    if (HasFailure()) s.save("canvas-clipped");
}

TEST(Canvas, RedrawOfPartOfTheWidgetTouchesOnlyThatPart) {
    Scene s(16, 16);
    kit::PainterRGB565 painter(WHITE);
    Line l;
    l.setPosition(0, 0, 16, 16);
    l.setPainter(painter);
    line(l, 0, 8, 16, 8, 4, Line::BUTT_CAP_ENDING);
    s.screen.add(l);
    s.redraw();
    painter.setColor(RED);
    l.invalidateRect(kit::Rect(0, 0, 8, 16));
    // This runs a plain frame because redraw would invalidate the whole display and hide a repaint
    // that is too large. The right half must keep the white of the first pass.
    s.hal.runFrame();
    EXPECT_EQ(s.hal.pixel(3, 8), 0xF800);
    EXPECT_EQ(s.hal.pixel(12, 8), 0xFFFF);
    // invalidateContent covers exactly the shape's pixels.
    const kit::Rect b = l.getShapeBounds();
    // The line of width 4 around y = 8 fills rows 6..9, and the bounds must hold all of them.
    EXPECT_TRUE(b.contains(kit::Rect(0, 6, 16, 4))) << b.x << "," << b.y << " " << b.width << "x" << b.height;
    // The bounds may exceed the shape's 4 rows by up to 4 more, but must not grow to the whole
    // widget.
    EXPECT_LE(b.height, 8);
}
