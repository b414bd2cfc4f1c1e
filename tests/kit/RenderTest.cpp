// Pixel-exact drawing of tiny scenes: clipping, alpha, bitmaps, tiles, and
// redrawing only the invalidated region.
#include <gtest/gtest.h>

#include "KitTestSupport.h"
#include "TestApp.h"
#include "kit/Blend.h"
#include "kit/Container.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/BoxWithBorder.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/TiledImage.h"

using kit::Color;
using kit::Rect;
using kittest::Scene;

namespace {
// Draws tiny scenes and compares the display with expected RGB565 values, pixel by pixel where the
// shape matters. Each test builds a Scene, adds its widgets back to front and calls settle, which
// runs one frame; the pixels are then read through px. Tests of partial redraw go on from there:
// they change or invalidate a widget after the first frame and look at the region drawn next.
// Tests with bitmaps keep an InstalledResources alive while they draw, because images name their
// bitmaps by id.
constexpr uint16_t RED = 0xF800, GREEN = 0x07E0, BLUE = 0x001F, WHITE = 0xFFFF;

// Runs frames until nothing is left to draw.
void settle(Scene& s) { s.hal.runFrames(1); }
}  // namespace

TEST(Render, ChildrenAreClippedToTheirContainerAndTheDisplay) {
    Scene s(8, 6);
    kit::Container c;
    c.setPosition(1, 1, 4, 3);
    // Placed at (-2, -2), it spans -2..7 in the container both ways and so fills all of its 4 x 3
    // pixels. Anything red outside x 1..4, y 1..3 is a clipping error.
    kit::Box inside(10, 10, Color::hex(0xFF0000));  // far larger than the container
    inside.setXY(-2, -2);
    c.add(inside);
    kit::Box offDisplay(5, 5, Color::hex(0x00FF00));
    offDisplay.setXY(6, 4);  // only 2x2 of it is on the display
    s.screen.add(c);
    s.screen.add(offDisplay);
    settle(s);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Zero is the untouched black background. The two rectangles do not overlap, so the
            // order of the checks has no effect.
            uint16_t want = 0;
            if (Rect(1, 1, 4, 3).contains(x, y)) want = RED;
            if (Rect(6, 4, 2, 2).contains(x, y)) want = GREEN;
            EXPECT_EQ(s.px(x, y), want) << x << "," << y;
        }
    }
}

TEST(Render, LaterChildrenAreDrawnOverEarlierOnesWithTheirAlpha) {
    Scene s(4, 1);
    kit::Box back(4, 1, Color::hex(0xFFFFFF));
    kit::Box half(2, 1, Color::hex(0x000000), 128);
    // Added last and as wide as the scene, so every pixel would turn red if visibility were
    // ignored.
    kit::Box hidden(4, 1, Color::hex(0xFF0000));
    hidden.setVisible(false);
    s.screen.add(back);
    s.screen.add(half);
    s.screen.add(hidden);
    settle(s);
    EXPECT_EQ(s.px(0, 0), kit::blend565(0x0000, WHITE, 128));
    EXPECT_EQ(s.px(1, 0), kit::blend565(0x0000, WHITE, 128));
    EXPECT_EQ(s.px(2, 0), WHITE);
}

TEST(Render, BoxWithBorderDrawsBorderAroundFill) {
    Scene s(5, 4);
    kit::BoxWithBorder b;
    b.setPosition(0, 0, 5, 4);
    b.setColor(Color::hex(0x0000FF));
    b.setBorderColor(Color::hex(0xFF0000));
    b.setBorderSize(1);
    s.screen.add(b);
    settle(s);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool edge = x == 0 || y == 0 || x == 4 || y == 3;
            EXPECT_EQ(s.px(x, y), edge ? RED : BLUE) << x << "," << y;
        }
}

TEST(Render, BitmapsBlendPerPixelAndWithWidgetAlpha) {
    kittest::InstalledResources res;
    struct Case {
        uint8_t widgetAlpha;
        // Expected colours of the three bitmap columns. The widget's alpha scales each pixel's own
        // alpha: at 128 the opaque column blends with 128, and the half transparent one with
        // mulAlpha(128, 128).
        uint16_t col0, col1, col2;
    } cases[] = {
        // pixel alphas 255, 128, 0 of white over black
        {255, WHITE, kit::blend565(WHITE, 0, 128), 0},
        {128, kit::blend565(WHITE, 0, 128), kit::blend565(WHITE, 0, kit::mulAlpha(128, 128)), 0},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Scene s(3, 2);
        kit::Image img(1);
        img.setAlpha(c.widgetAlpha);
        s.screen.add(img);
        settle(s);
        // No size was set, so the width of 3 comes from the bitmap.
        EXPECT_EQ(img.getWidth(), 3);
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(s.px(0, y), c.col0) << int(c.widgetAlpha);
            EXPECT_EQ(s.px(1, y), c.col1) << int(c.widgetAlpha);
            EXPECT_EQ(s.px(2, y), c.col2) << int(c.widgetAlpha);
        }
    }
}

TEST(Render, SolidRectangleGivesTheSamePixelsAsBlending) {
    kittest::InstalledResources res;
    for (uint8_t alpha : {uint8_t(255), uint8_t(77)}) {
        Scene a(4, 4), b(4, 4);
        kit::Box backA(4, 4, Color::hex(0x123456)), backB(4, 4, Color::hex(0x123456));
        // Both bitmaps use the same pixel array. Number 2 declares all of it solid and number 3
        // declares an empty solid rectangle, so a difference on the display can only come from how
        // the solid part is drawn. Alpha 77 covers the case where solid pixels still have to be
        // blended.
        kit::Image withSolid(2), withoutSolid(3);
        withSolid.setXY(1, 1);
        withoutSolid.setXY(1, 1);
        withSolid.setAlpha(alpha);
        withoutSolid.setAlpha(alpha);
        a.screen.add(backA);
        a.screen.add(withSolid);
        b.screen.add(backB);
        b.screen.add(withoutSolid);
        settle(a);
        settle(b);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(a.px(x, y), b.px(x, y)) << x << "," << y << " alpha " << int(alpha);
    }
}

TEST(Render, Rgb565BitmapAndTiles) {
    kittest::InstalledResources res;
    Scene s(5, 3);
    kit::TiledImage tiles;
    tiles.setBitmap(0);
    tiles.setPosition(0, 0, 5, 3);
    // Display column 0 shows bitmap column 1, hence green before red. The 2 x 2 bitmap then
    // repeats, so display row 2 is row 0 again.
    tiles.setOffset(1, 0);  // the grid starts one column into the bitmap
    s.screen.add(tiles);
    settle(s);
    // bitmap 0: row 0 red, green; row 1 blue, white
    const uint16_t row0[] = {GREEN, RED, GREEN, RED, GREEN};
    const uint16_t row1[] = {WHITE, BLUE, WHITE, BLUE, WHITE};
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(s.px(x, 0), row0[x]) << x;
        EXPECT_EQ(s.px(x, 1), row1[x]) << x;
        EXPECT_EQ(s.px(x, 2), row0[x]) << x;
    }
}

TEST(Render, ImageWithoutBitmapDrawsNothing) {
    kittest::InstalledResources res;
    Scene s(2, 2);
    kit::Box back(2, 2, Color::hex(0xFFFFFF));
    kit::Image none;
    none.setPosition(0, 0, 2, 2);
    // The installed table has ids 0..3, so 60 names no bitmap. Both images get an explicit size
    // that covers the white box, so anything they drew would show.
    kit::Image unknown(60);
    unknown.setPosition(0, 0, 2, 2);
    s.screen.add(back);
    s.screen.add(none);
    s.screen.add(unknown);
    settle(s);
    EXPECT_EQ(s.px(0, 0), WHITE);
    EXPECT_EQ(s.px(1, 1), WHITE);
}

TEST(Render, OnlyInvalidatedPixelsChange) {
    Scene s(10, 6);
    kit::Box back(10, 6, Color::hex(0xFFFFFF));
    kit::Container group;
    group.setPosition(2, 1, 6, 4);
    kit::Box box(3, 2, Color::hex(0xFF0000));
    box.setXY(1, 1);
    group.add(box);
    s.screen.add(back);
    s.screen.add(group);
    settle(s);
    // Paint a marker over the whole buffer, then change the box and invalidate only it.
    s.hal.frameBuffer().fill(Rect(0, 0, 10, 6), 0x1234);
    box.setColor(Color::hex(0x0000FF));
    box.invalidate();
    settle(s);
    // The group's (2, 1) plus the box's (1, 1) gives (3, 2) on the display, with the box's own 3 x
    // 2 size.
    EXPECT_EQ(s.hal.lastDrawnRegion().bounds(), Rect(3, 2, 3, 2));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(s.px(x, y), Rect(3, 2, 3, 2).contains(x, y) ? BLUE : 0x1234) << x << "," << y;
    // A frame with nothing invalidated draws nothing.
    settle(s);
    EXPECT_TRUE(s.hal.lastDrawnRegion().isEmpty());
}

TEST(Render, InvalidationIsClippedByParentsAndIgnoredOffScreen) {
    Scene s(10, 6);
    kit::Container group;
    group.setPosition(2, 1, 4, 4);
    kit::Box box(10, 10, Color::hex(0xFF0000));
    box.setXY(2, 2);
    group.add(box);
    s.screen.add(group);
    settle(s);
    box.invalidate();
    // Read before a frame consumes it. The box starts at (2 + 2, 1 + 2) = (4, 3), and the group
    // ends before x 6 and y 5, which leaves 2 x 2.
    EXPECT_EQ(s.app.getInvalidatedRegion().bounds(), Rect(4, 3, 2, 2));
    // A drawable of no active screen invalidates nothing.
    kit::Box detached(3, 3, Color::hex(0));
    // Uses up the region still pending from box, so that the check below sees only what detached
    // adds.
    settle(s);
    detached.invalidate();
    EXPECT_TRUE(s.app.getInvalidatedRegion().isEmpty());
}

TEST(Render, MoveToRedrawsOldAndNewPlace) {
    Scene s(10, 2);
    kit::Box box(2, 2, Color::hex(0xFF0000));
    s.screen.add(box);
    settle(s);
    // No invalidate() follows: the move itself has to mark both places. If the old one were
    // missed, pixel (0, 0) would stay red.
    box.moveTo(6, 0);
    settle(s);
    EXPECT_EQ(s.px(0, 0), 0);
    EXPECT_EQ(s.px(6, 0), RED);
}
