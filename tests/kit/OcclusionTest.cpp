// What a later opaque child hides is not drawn: the hidden drawable is never
// asked for that part, and the display shows the same pixels as when
// everything is drawn back to front.
#include <gtest/gtest.h>

#include <vector>

#include "KitTestSupport.h"
#include "TestApp.h"
#include "kit/Blend.h"
#include "kit/Container.h"
#include "kit/canvas/Line.h"
#include "kit/canvas/PainterRGB565.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/BoxWithBorder.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/TiledImage.h"

using kit::Color;
using kit::Rect;
using kittest::Scene;

namespace {

// Checks that a drawable is not asked for pixels that a later opaque one covers, and that the
// display still comes out right. One test tries kit::subtractRect alone, pixel by pixel. The
// others put a Recorder into a Scene with something that may cover it, run one frame, and compare
// the areas the Recorder was asked for with the rectangle expected to be hidden. Some also read
// pixels back, to show that the skipped part was really painted by the cover.
constexpr uint16_t GREEN = 0x07E0;

// Fills what it is asked to draw with green and writes down the areas (in
// display coordinates).
class Recorder : public kit::Drawable {
public:
    // The area arrives relative to the drawable, so it is moved by the absolute position before it
    // is stored, while the fill uses it as it came.
    void draw(const kit::Graphics& g, const Rect& area) const override {
        asked.push_back(area.translated(getAbsoluteRect().x, getAbsoluteRect().y));
        g.fillRect(area, Color::rgb(0, 255, 0), 255);
    }
    // Overlaps are not merged: a pixel asked for twice counts twice, so a matching sum also speaks
    // against double drawing.
    int32_t askedArea() const {
        int32_t n = 0;
        for (const Rect& r : asked) n += r.area();
        return n;
    }
    // Mutable because draw() is const but has to record its calls.
    mutable std::vector<Rect> asked;
};

TEST(Occlusion, SubtractingAHoleLeavesDisjointPiecesOfTheRest) {
    const Rect area(10, 10, 20, 10);
    // The area covers x 10..29 and y 10..19. A hole well inside leaves four pieces. The hole at
    // (5, 12) sticks out on the left and removes x 10..14, y 12..14, leaving pieces above, below
    // and to the right. A hole that misses the area, or an empty one, leaves the area whole as one
    // piece.
    struct Case {
        Rect hole;
        int pieces;
    } cases[] = {
        {Rect(15, 12, 5, 3), 4},  {Rect(0, 0, 100, 100), 0}, {Rect(0, 0, 5, 5), 1},
        {Rect(10, 10, 20, 4), 1}, {Rect(5, 12, 10, 3), 3},   {Rect(), 1},
    };
    for (const Case& c : cases) {
        Rect out[4];
        const int n = kit::subtractRect(area, c.hole, out);
        EXPECT_EQ(n, c.pieces);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                int in = 0;
                // Counts the pieces holding the pixel instead of stopping at the first, so an
                // overlap gives 2 and fails just as a gap gives 0.
                for (int i = 0; i < n; ++i) in += out[i].contains(x, y) ? 1 : 0;
                const bool want = area.contains(x, y) && !c.hole.contains(x, y);
                ASSERT_EQ(in, want ? 1 : 0) << x << "," << y;
            }
        }
    }
}

TEST(Occlusion, AnOpaqueLaterChildHidesWhatIsUnderIt) {
    Scene s(16, 8);
    Recorder under;
    under.setPosition(0, 0, 16, 8);
    kit::Container overlay;  // a container passes on its children's solid part
    overlay.setPosition(2, 1, 12, 6);
    // Covers the whole overlay but is translucent, so what lies under it must still be drawn.
    kit::Box shade(12, 6, Color::rgb(0, 0, 0), 128);
    kit::BoxWithBorder panel;
    panel.setPosition(2, 1, 6, 4);
    panel.setColor(Color::rgb(255, 0, 0));
    panel.setBorderColor(Color::rgb(0, 0, 255));
    panel.setBorderSize(1);
    overlay.add(shade);
    overlay.add(panel);
    s.screen.add(under);
    s.screen.add(overlay);
    s.hal.runFrames(1);

    // The overlay's (2, 1) plus the panel's own (2, 1) gives (4, 2). The recorder is then asked
    // for 128 - 24 = 104 pixels.
    const Rect hidden(4, 2, 6, 4);  // the panel on the display
    for (const Rect& r : under.asked) EXPECT_FALSE(r.intersects(hidden));
    EXPECT_EQ(under.askedArea(), 16 * 8 - hidden.area()) << "everything else is drawn once";
    EXPECT_EQ(s.px(0, 0), GREEN);
    EXPECT_EQ(s.px(3, 1), kit::blend565(0, GREEN, 128)) << "the shade over the drawn part";
    EXPECT_EQ(s.px(5, 3), 0xF800) << "the panel's inside";
    EXPECT_EQ(s.px(4, 2), 0x001F) << "the panel's border";
}

TEST(Occlusion, NothingIsHiddenByWhatIsNotOpaqueOrNotAbove) {
    struct Case {
        const char* what;
        uint8_t alpha;
        bool visible;
        bool before;  // added before the recorder
    } cases[] = {
        {"translucent", 254, true, false},
        {"hidden", 255, false, false},
        {"under it", 255, true, true},
    };
    for (const Case& c : cases) {
        Scene s(8, 4);
        Recorder under;
        under.setPosition(0, 0, 8, 4);
        kit::Box cover(4, 2, Color::rgb(255, 0, 0), c.alpha);
        cover.setVisible(c.visible);
        if (c.before) s.screen.add(cover);
        s.screen.add(under);
        if (!c.before) s.screen.add(cover);
        s.hal.runFrames(1);
        // One request for the full area shows that it was not even split around the cover.
        ASSERT_EQ(under.asked.size(), 1u) << c.what;
        EXPECT_EQ(under.asked[0], Rect(0, 0, 8, 4)) << c.what;
    }
}

TEST(Occlusion, AChildHidesOnlyWhatItsContainerShows) {
    Scene s(10, 4);
    Recorder under;
    under.setPosition(0, 0, 10, 4);
    kit::Container small;
    small.setPosition(0, 0, 3, 4);
    // Only columns 0..2 of the box show. Hiding by its full width would leave columns 3..9
    // unpainted, so 7 * 4 = 28 pixels must still be asked for.
    kit::Box wide(10, 4, Color::rgb(255, 0, 0));  // clipped to the container's 3 columns
    small.add(wide);
    s.screen.add(under);
    s.screen.add(small);
    s.hal.runFrames(1);
    for (const Rect& r : under.asked) EXPECT_FALSE(r.intersects(Rect(0, 0, 3, 4)));
    EXPECT_EQ(under.askedArea(), 7 * 4);
    EXPECT_EQ(s.px(5, 2), GREEN);
}

// Of several opaque children above it, the one whose solid part inside the
// drawn area is largest hides, in whichever order they come, directly or in a
// container (a container's solid part is its children's largest, clipped to
// it), even when the others are nearly as large (6 x 4 against 5 x 4).
TEST(Occlusion, TheLargestSolidPartAboveHidesInAnyOrder) {
    struct Case {
        const char* what;
        bool inContainer;
        std::vector<Rect> covers;  // in drawing order, all above the recorder
        int32_t hidden;            // pixels of the 12 x 6 recorder not asked for
    } cases[] = {
        {"larger first", false, {Rect(0, 0, 6, 4), Rect(7, 0, 5, 4)}, 24},
        {"smaller first", false, {Rect(7, 0, 5, 4), Rect(0, 0, 6, 4)}, 24},
        {"three, the largest between", false, {Rect(7, 0, 5, 4), Rect(0, 0, 6, 4), Rect(8, 4, 4, 2)}, 24},
        {"larger first, in a container", true, {Rect(0, 0, 6, 4), Rect(7, 0, 5, 4)}, 24},
        {"smaller first, in a container", true, {Rect(7, 0, 5, 4), Rect(0, 0, 6, 4)}, 24},
        {"largest only inside the container", true, {Rect(0, 0, 5, 4), Rect(6, 2, 20, 20)}, 24},
        {"partly off the display", false, {Rect(0, 0, 5, 4), Rect(-10, 4, 40, 4)}, 24},
    };
    for (const Case& c : cases) {
        Scene s(12, 6);
        Recorder under;
        under.setPosition(0, 0, 12, 6);
        kit::Container group;
        group.setPosition(0, 0, 12, 6);
        std::vector<kit::Box> boxes(c.covers.size());
        s.screen.add(under);
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i].setPosition(c.covers[i].x, c.covers[i].y, c.covers[i].width, c.covers[i].height);
            boxes[i].setColor(Color::rgb(255, 0, 0));
            if (c.inContainer) group.add(boxes[i]);
            else s.screen.add(boxes[i]);
        }
        if (c.inContainer) s.screen.add(group);
        s.hal.runFrames(1);
        EXPECT_EQ(under.askedArea(), 12 * 6 - c.hidden) << c.what;
        EXPECT_EQ(s.px(1, 1), 0xF800) << c.what;
    }
}

TEST(Occlusion, BitmapsHideWithTheirOpaqueRectangle) {
    kittest::InstalledResources resources;
    struct Case {
        const char* what;
        kit::BitmapId bitmap;
        bool tiled;
        // The tiled opaque bitmap hides its whole 4 x 2 widget. Bitmap 1 is solid only in its
        // first column, so its tiles leave gaps and the expected count is 0.
        int32_t hidden;  // pixels of the 6 x 4 recorder not asked for
    } cases[] = {
        {"RGB565 image", 0, false, 4},  // 2 x 2
        {"ARGB image, solid 1 x 2", 1, false, 2},
        {"ARGB image, no solid part", 3, false, 0},
        {"tiled opaque", 2, true, 4 * 2},
        {"tiled with a transparent part", 1, true, 0},
    };
    for (const Case& c : cases) {
        Scene s(6, 4);
        Recorder under;
        under.setPosition(0, 0, 6, 4);
        kit::Image image;
        kit::TiledImage tiles;
        // Both branches are lvalues and the result is an Image reference, so the tiled widget is
        // used itself and not sliced into a copy.
        kit::Image& shown = c.tiled ? tiles : image;
        shown.setBitmap(c.bitmap);
        if (c.tiled) tiles.setPosition(1, 1, 4, 2);
        s.screen.add(under);
        s.screen.add(shown);
        s.hal.runFrames(1);
        EXPECT_EQ(under.askedArea(), 6 * 4 - c.hidden) << c.what;
    }
}

// A level or upright opaque line hides what is under its body, a pixel
// inside its edges and ends; a slanted or see-through one hides nothing.
TEST(Occlusion, OpaqueUprightAndLevelLinesHideUnderTheirBody) {
    struct Case {
        const char* what;
        int x1, y1, x2, y2;  // pixels
        uint8_t painterAlpha;
        int32_t hidden;  // pixels of the 20 x 20 recorder not asked for
    } cases[] = {
        // 8 wide from x 6 to 14 and from y 2 to 18: columns 7..12, rows 3..16.
        {"upright", 10, 2, 10, 18, 255, 6 * 14}, {"upright, drawn upwards", 10, 18, 10, 2, 255, 6 * 14},
        {"level", 2, 10, 18, 10, 255, 14 * 6},   {"slanted", 2, 2, 18, 18, 255, 0},
        {"see-through", 10, 2, 10, 18, 128, 0},
    };
    for (const Case& c : cases) {
        Scene s(20, 20);
        Recorder under;
        under.setPosition(0, 0, 20, 20);
        kit::PainterRGB565 white(Color::rgb(255, 255, 255), c.painterAlpha);
        kit::Line line;
        line.setPosition(0, 0, 20, 20);
        line.setPainter(white);
        line.setLineWidth(kit::toQ5(8));
        line.setLine(kit::toQ5(c.x1), kit::toQ5(c.y1), kit::toQ5(c.x2), kit::toQ5(c.y2));
        line.setLineEndingStyle(kit::Line::ROUND_CAP_ENDING);
        s.screen.add(under);
        s.screen.add(line);
        s.hal.runFrames(1);
        EXPECT_EQ(under.askedArea(), 20 * 20 - c.hidden) << c.what;
        // Inside the body the line's own pixels, whether or not what is under it was drawn.
        if (c.painterAlpha == 255) {
            EXPECT_EQ(s.px((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2), 0xFFFF) << c.what;
        }
    }
}

}  // namespace
