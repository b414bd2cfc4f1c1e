// Placement of the display in the window and the mapping of mouse positions.
#include "kit/hal/WindowLayout.h"

#include <gtest/gtest.h>

namespace {

using kit::Rect;

// An alpha map: opaque, with transparent rectangles cut out.
std::vector<uint8_t> alphaMap(int w, int h, std::initializer_list<Rect> holes)
{
    std::vector<uint8_t> a(size_t(w) * h, 255);
    for (const Rect& r : holes) {
        for (int y = r.y; y < r.bottom(); ++y) {
            for (int x = r.x; x < r.right(); ++x) {
                a[size_t(y) * w + x] = 0;
            }
        }
    }
    return a;
}

TEST(WindowLayout, LargestTransparentRectangle)
{
    struct Case {
        const char* name;
        int w, h;
        std::initializer_list<Rect> holes;
        Rect expected;
    } cases[] = {
        {"opaque", 8, 6, {}, Rect()},
        {"one hole", 8, 6, {Rect(2, 1, 4, 3)}, Rect(2, 1, 4, 3)},
        // Corners cut for rounded edges are smaller than the opening.
        {"opening and corners", 20, 12, {Rect(0, 0, 2, 2), Rect(18, 10, 2, 2), Rect(3, 3, 14, 6)}, Rect(3, 3, 14, 6)},
        // Two touching holes: an L shape; the larger part wins.
        {"L shape", 10, 10, {Rect(0, 0, 10, 3), Rect(0, 3, 3, 7)}, Rect(0, 0, 10, 3)},
        {"all transparent", 5, 4, {Rect(0, 0, 5, 4)}, Rect(0, 0, 5, 4)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::largestTransparentRect(alphaMap(c.w, c.h, c.holes), c.w, c.h), c.expected) << c.name;
    }
}

TEST(WindowLayout, DisplaySitsInTheSkinsOpening)
{
    struct Case {
        const char* name;
        int skinW, skinH;
        Rect opening;
        int windowW, windowH;
        Rect display;
        bool skin;
    } cases[] = {
        {"no skin", 0, 0, Rect(), 1024, 600, Rect(0, 0, 1024, 600), false},
        {"opening of display size", 1104, 680, Rect(40, 30, 1024, 600), 1104, 680, Rect(40, 30, 1024, 600), true},
        {"larger opening: centred in it", 1200, 700, Rect(100, 50, 1034, 610), 1200, 700, Rect(105, 55, 1024, 600),
         true},
        {"opening too small: centred in the skin", 1104, 680, Rect(40, 40, 1000, 600), 1104, 680,
         Rect(40, 40, 1024, 600), true},
        {"skin smaller than the display: not used", 800, 480, Rect(), 1024, 600, Rect(0, 0, 1024, 600), false},
    };
    for (const Case& c : cases) {
        const kit::WindowLayout l = kit::layoutWindow(1024, 600, c.skinW, c.skinH, c.opening);
        EXPECT_EQ(l.width, c.windowW) << c.name;
        EXPECT_EQ(l.height, c.windowH) << c.name;
        EXPECT_EQ(l.display, c.display) << c.name;
        EXPECT_EQ(l.skin, c.skin) << c.name;
    }
}

TEST(WindowLayout, MousePositionsMapToTheDisplay)
{
    const kit::WindowLayout l = kit::layoutWindow(1024, 600, 1104, 680, Rect(40, 40, 1024, 600));
    struct Case {
        int zoom, wx, wy;
        bool inside;
        int x, y;
    } cases[] = {
        {1, 40, 40, true, 0, 0},          {1, 1063, 639, true, 1023, 599},
        {1, 1064, 300, false, 1023, 260},  // right of the display: clamped
        {1, 39, 39, false, 0, 0},         {2, 80, 80, true, 0, 0},
        {2, 81, 83, true, 0, 1},  // a zoomed pixel is 2 x 2 window pixels
        {2, 79, 100, false, 0, 10},       {2, 2127, 1279, true, 1023, 599},
        {1, -5, -5, false, 0, 0},
    };
    for (const Case& c : cases) {
        int16_t x = -1, y = -1;
        EXPECT_EQ(kit::windowToDisplay(l, c.zoom, c.wx, c.wy, x, y), c.inside) << c.zoom << ": " << c.wx << "," << c.wy;
        EXPECT_EQ(x, c.x) << c.zoom << ": " << c.wx << "," << c.wy;
        EXPECT_EQ(y, c.y) << c.zoom << ": " << c.wx << "," << c.wy;
    }
}

TEST(WindowZoom, StepsUpToTheLargestThatFitsTheScreenThenBackToOne)
{
    const kit::WindowLayout skin = kit::layoutWindow(1024, 600, 1104, 680, kit::Rect(40, 40, 1024, 600));
    struct Case {
        int usableWidth, usableHeight, largest;
    } cases[] = {
        {1920, 1040, 1},                   // a full-HD screen with a task bar holds the skinned window once
        {2560, 1400, 2}, {2208, 1359, 1},  // one pixel short of x2 in height
        {3840, 2120, 3}, {8000, 8000, 4},  // never above the largest zoom offered
        {800, 480, 1},                     // smaller than the window: x1 all the same
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::largestFittingZoom(skin, c.usableWidth, c.usableHeight, 4), c.largest)
            << c.usableWidth << " x " << c.usableHeight;
    }
    EXPECT_EQ(kit::nextZoom(1, 1), 1);
    EXPECT_EQ(kit::nextZoom(1, 3), 2);
    EXPECT_EQ(kit::nextZoom(2, 3), 3);
    EXPECT_EQ(kit::nextZoom(3, 3), 1);
    EXPECT_EQ(kit::nextZoom(4, 2), 1);  // set larger on the command line: F3 goes back to 1
}

// A window that reaches beyond its screen is moved back, no further than
// needed; one larger than the screen keeps its top-left corner on it.
TEST(WindowPlacement, KeepsTheFrameOnTheUsableArea)
{
    const kit::Rect usable(0, 30, 1600, 970);  // a panel of 30 pixels at the top
    struct Case {
        kit::Rect frame;
        int x, y;
    } cases[] = {
        {{200, 120, 1200, 760}, 200, 120},  // on the screen: stays
        {{200, 120, 1600, 760}, 0, 120},    // F7 widened it to the screen's width
        {{300, 300, 800, 760}, 300, 240},   // reaches below: moved up
        {{-400, -260, 1200, 760}, 0, 30},   // placed centred at a zoom that did not fit
        {{100, 100, 2400, 1520}, 0, 30},    // larger than the screen: its corner on it
        {{1500, 40, 200, 100}, 1400, 40},   // reaches beyond the right edge
    };
    for (const Case& c : cases) {
        const kit::Rect placed = kit::keepOnScreen(c.frame, usable);
        EXPECT_EQ(placed, kit::Rect(c.x, c.y, c.frame.width, c.frame.height)) << c.frame.x << "," << c.frame.y;
    }
}

TEST(FramePacing, OneSleepReachesTheFrame)
{
    struct Case {
        uint64_t now, due, frequency;
        uint32_t ms;
    } cases[] = {
        {0, 16667, 1000000, 17},  // a whole frame ahead: rounded up, never short
        {0, 500, 1000000, 1},     // half a millisecond left: sleep it, do not spin
        {0, 1000, 1000000, 1},
        {0, 1001, 1000000, 2},
        {5000, 5000, 1000000, 0},  // due now
        {6000, 5000, 1000000, 0},  // late
        {0, 1000000000, 1000000000, 1000},
        {0, 10, 0, 0},  // no counter: no sleep
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::millisecondsUntil(c.now, c.due, c.frequency), c.ms) << c.now << " -> " << c.due;
    }
}

}  // namespace
