// The performance overlay's figures, text and rectangles (no window needed).
#include "kit/hal/PerfOverlay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using kit::PerfOverlay;
using kit::Rect;

// 614400 pixels, the whole that a frame's drawn area is measured against: 6144 drawn pixels make
// exactly 1.0 %.
constexpr int32_t display = 1024 * 600;

TEST(PerfOverlay, FrameRateIsTakenOverTheLastSecond)
{
    // In the rows with two rates the second lasts longer than a second (45 frames at 30 Hz take
    // 1.5 s), so the first rate's frames have all left the measured second and cannot pull the
    // figure.
    struct Case {
        const char* what;
        double first_period_ms;
        int first_frames;
        double then_period_ms;
        int then_frames;
        double fps;
    } cases[] = {
        {"60 Hz", 1000.0 / 60, 120, 0, 0, 60.0},
        {"10 Hz", 100, 30, 0, 0, 10.0},
        {"60 Hz, then 30 Hz for 1.5 s", 1000.0 / 60, 60, 1000.0 / 30, 45, 30.0},
        {"30 Hz, then 60 Hz for 2 s", 1000.0 / 30, 30, 1000.0 / 60, 120, 60.0},
    };
    for (const Case& c : cases) {
        PerfOverlay perf;
        double t = 5000;
        for (int i = 0; i < c.first_frames; ++i) perf.frame(t += c.first_period_ms, 0.1, 0, display);
        for (int i = 0; i < c.then_frames; ++i) perf.frame(t += c.then_period_ms, 0.1, 0, display);
        EXPECT_NEAR(perf.framesPerSecond(), c.fps, 0.05) << c.what;
    }
}

TEST(PerfOverlay, NoFrameRateWithoutTwoRecentFrames)
{
    PerfOverlay perf;
    EXPECT_EQ(perf.framesPerSecond(), 0);
    perf.frame(100, 0.1, 0, display);
    EXPECT_EQ(perf.framesPerSecond(), 0) << "one frame";
    perf.frame(3100, 0.1, 0, display);
    EXPECT_EQ(perf.framesPerSecond(), 0) << "the frame before lies three seconds back";
    perf.frame(3200, 0.1, 0, display);
    // Intervals are counted, not frames: 3100 and 3200 lie 100 ms apart, one interval, which gives
    // 10 per second.
    EXPECT_NEAR(perf.framesPerSecond(), 10.0, 1e-9);
    perf.clear();
    EXPECT_EQ(perf.framesPerSecond(), 0) << "cleared";
}

TEST(PerfOverlay, LinesShowTheLastFrame)
{
    PerfOverlay perf;
    // 61 frames from 0 to 1000 ms, each 9.0 ms and a full display. The next frame differs in both
    // figures, so an average in place of the last frame's values would show in the text.
    for (int i = 0; i <= 60; ++i) perf.frame(i * 1000.0 / 60, 9.0, display, display);
    perf.frame(1000 + 1000.0 / 60, 0.4249, 6144, display);
    char lines[PerfOverlay::LINES][PerfOverlay::LINE_SIZE];
    perf.formatLines(lines);
    EXPECT_STREQ(lines[0], "FPS 60.0");
    EXPECT_STREQ(lines[1], "RENDER 0.42 MS");
    EXPECT_STREQ(lines[2], "AREA 6144 PX 1.0%");

    perf.frame(2000, 12.5, display, display);
    perf.formatLines(lines);
    EXPECT_STREQ(lines[2], "AREA 614400 PX 100.0%");
    EXPECT_DOUBLE_EQ(perf.lastRenderMs(), 12.5);

    PerfOverlay no_display;
    no_display.frame(0, 0, 10, 0);
    EXPECT_EQ(no_display.lastDrawnPercent(), 0) << "no division by a zero display";
}

TEST(PerfOverlay, AnIdleWindowIsRefreshedTwiceASecond)
{
    PerfOverlay perf;
    EXPECT_TRUE(perf.refreshDue(0)) << "never shown";
    perf.shown(1000);
    // The limit is inclusive: one millisecond less is not yet due, exactly REFRESH_MS is.
    EXPECT_FALSE(perf.refreshDue(1000 + PerfOverlay::REFRESH_MS - 1));
    EXPECT_TRUE(perf.refreshDue(1000 + PerfOverlay::REFRESH_MS));
}

// The lit pixels of a string as drawn by textRects at scale 1, counted.
int lit_pixels(const char* text)
{
    int n = 0;
    for (const char* c = text; *c; ++c) {
        // A character without a glyph, such as the space, gives null and adds nothing. Each row
        // holds one bit per column, and the count is the same whichever end is the left.
        if (const uint8_t* rows = PerfOverlay::glyph(*c)) {
            for (int r = 0; r < PerfOverlay::GLYPH_HEIGHT; ++r) {
                for (int col = 0; col < PerfOverlay::GLYPH_WIDTH; ++col) n += (rows[r] >> col) & 1;
            }
        }
    }
    return n;
}

TEST(PerfOverlay, TextIsDrawnAsRunsOfTheGlyphs)
{
    // Every character the lines can hold has a glyph (lower case as upper case).
    for (const char* c = "0123456789.%-FPSRENDERMSAREAPXfps"; *c; ++c) {
        // Checked by itself because lit_pixels counts nothing for a character without a glyph, so
        // it would expect no area there instead of reporting the gap.
        EXPECT_NE(PerfOverlay::glyph(*c), nullptr) << *c;
    }
    EXPECT_EQ(PerfOverlay::glyph(' '), nullptr);
    EXPECT_EQ(PerfOverlay::glyph('#'), nullptr);

    Rect rects[200];
    for (int scale : {1, 3}) {
        const char* text = "FPS 60.0%";
        const int n = PerfOverlay::textRects(text, 10, 20, scale, rects, 200);
        int32_t area = 0;
        // Each character advances 6 pixels times the scale: 9 characters are 54 wide at scale 1
        // and 162 at scale 3.
        const Rect box(10, 20, int(std::strlen(text)) * 6 * scale, PerfOverlay::GLYPH_HEIGHT * scale);
        for (int i = 0; i < n; ++i) {
            area += rects[i].area();
            EXPECT_TRUE(box.contains(rects[i])) << "rect " << i << " at scale " << scale;
            EXPECT_EQ(rects[i].height, scale);
            // Runs start on the grid of scaled pixels counted from x = 10, so at scale 3 each x
            // leaves remainder 1.
            EXPECT_EQ(rects[i].x % scale, 10 % scale);
        }
        // A lit pixel covers scale x scale, so a missed or doubly drawn pixel changes the sum.
        EXPECT_EQ(area, lit_pixels(text) * scale * scale) << "scale " << scale;
    }
    // "1" alone: its rows as runs (a space advances without drawing).
    const int n = PerfOverlay::textRects(" 1", 0, 0, 1, rects, 200);
    // Stops the test here on a wrong count, since rects[n - 1] below needs at least one rectangle.
    ASSERT_EQ(n, 7);
    EXPECT_EQ(rects[0].x, 6 + 2);
    EXPECT_EQ(rects[0].width, 1);
    EXPECT_EQ(rects[n - 1].y, 6);
    EXPECT_EQ(rects[n - 1].x, 6 + 1);
    EXPECT_EQ(rects[n - 1].width, 3) << "the foot of the 1";
    // Never more than the room given.
    EXPECT_EQ(PerfOverlay::textRects("8888", 0, 0, 1, rects, 5), 5);
}

TEST(PerfOverlay, LayoutIsTheBoxThenTheTextInsideIt)
{
    PerfOverlay perf;
    for (int i = 0; i < 100; ++i) perf.frame(i * 20.0, 1.25, 512 * 300, display);
    Rect rects[PerfOverlay::MAX_RECTS];
    const int n = perf.layout(4, 4, 2, rects, PerfOverlay::MAX_RECTS);
    ASSERT_GT(n, 1);
    // A count equal to MAX_RECTS could mean that the text was cut off, and the area sum below
    // would then fall short.
    EXPECT_LT(n, PerfOverlay::MAX_RECTS) << "room enough for the longest lines";
    EXPECT_EQ(rects[0].x, 4);
    EXPECT_EQ(rects[0].y, 4);
    char lines[PerfOverlay::LINES][PerfOverlay::LINE_SIZE];
    perf.formatLines(lines);
    int lit = 0;
    int32_t area = 0;
    for (const auto& line : lines) lit += lit_pixels(line);
    for (int i = 1; i < n; ++i) {
        EXPECT_TRUE(rects[0].contains(rects[i])) << "rect " << i;
        area += rects[i].area();
    }
    // At scale 2 a lit pixel covers 4; rects[0], the box, is left out of the sum.
    EXPECT_EQ(area, lit * 4) << "every lit pixel of the three lines, 2 x 2";
    EXPECT_EQ(perf.layout(0, 0, 1, rects, 1), 1) << "just the box";
    EXPECT_EQ(perf.layout(0, 0, 1, rects, 0), 0);
}

}  // namespace
