// The multicoloured text: segments side by side in their colours, at most
// 20 of at most 7 characters each.
#include <gtest/gtest.h>

#include <string>

#include "ResultsScene.h"
#include "widgets/multicolour_text.h"

namespace {

using results_test::ResultsScene;
using results_test::utf8;

constexpr kit::TypedTextId segment_text = 175;  // "<>"

TEST(MulticolourText, SegmentsSitSideBySideInTheirColours)
{
    ResultsScene scene(400, 60);
    multicolour_text text;
    text.setSegmentText(segment_text);
    scene.screen.add(text);
    const kit::Color green = kit::Color::rgb(115, 255, 115), red = kit::Color::rgb(255, 115, 115);
    text.add("18", green);
    text.add("/", kit::Color::rgb(255, 255, 255));
    text.add("16", red);
    scene.redraw();

    ASSERT_EQ(text.segmentCount(), 3);
    // Running sum of the widths so far: each segment must start exactly where the one before it
    // ends. The width check stops three empty segments at x 0 from passing.
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(text.segment(i).getX(), x);
        EXPECT_GT(text.segment(i).getWidth(), 0);
        x += text.segment(i).getWidth();
    }
    EXPECT_EQ(text.segment(0).getColor(), green);
    EXPECT_EQ(text.segment(2).getColor(), red);

    // Pixels of the first segment are green, of the last red, nothing beyond.
    auto count = [&](int x0, int x1, kit::Color c) {
        // Counts exact matches with the colour after the RGB565 round trip, because the display
        // keeps only 5 or 6 bits per channel. Pixels blended with the background are not counted,
        // so the bounds below are low.
        int n = 0;
        for (int y = 0; y < 50; ++y)
            for (int px = x0; px < x1; ++px) n += scene.at(px, y) == results_test::shown(c);
        return n;
    };
    const auto& s0 = text.segment(0);
    const auto& s2 = text.segment(2);
    EXPECT_GT(count(s0.getX(), s0.getX() + s0.getWidth(), green), 10);
    EXPECT_GT(count(s2.getX(), s2.getX() + s2.getWidth(), red), 10);
    // Equal counts over the full width and over the last segment mean that no red pixel lies
    // outside that segment in the scanned rows.
    EXPECT_EQ(count(0, 400, red), count(s2.getX(), s2.getX() + s2.getWidth(), red));
}

TEST(MulticolourText, KeepsTwentySegmentsOfSevenCharacters)
{
    ResultsScene scene(400, 60);
    multicolour_text text;
    text.setSegmentText(segment_text);
    scene.screen.add(text);
    text.add("ABCDEFGHIJ", kit::Color::rgb(1, 2, 3));
    text.add("1234567", kit::Color::rgb(1, 2, 3));
    text.add("\xB5m", kit::Color::rgb(1, 2, 3));  // 8-bit text, each byte one character
    // A null string still takes a slot and gives an empty segment, so four segments are in use
    // here and the filling loop starts at 4.
    text.add(nullptr, kit::Color::rgb(1, 2, 3));
    EXPECT_EQ(utf8(text.segment(0).getWildcard()), "ABCDEFG");
    EXPECT_EQ(utf8(text.segment(1).getWildcard()), "1234567");
    // Byte 0xB5 becomes the character U+00B5, which is C2 B5 in UTF-8.
    EXPECT_EQ(utf8(text.segment(2).getWildcard()), "\xC2\xB5m");
    EXPECT_EQ(utf8(text.segment(3).getWildcard()), "");

    // Adds 21 more, 25 calls in all; those past the limit must be ignored without disturbing the
    // count.
    for (int i = 4; i < 25; ++i) text.add("9", kit::Color::rgb(0, 0, 255));
    EXPECT_EQ(text.segmentCount(), multicolour_text::max_segments);
    int children = 0;
    // The segments hang in a container that is the text's first child, so its child list shows
    // what is really linked, independently of segmentCount().
    const auto* layout = dynamic_cast<const kit::Container*>(text.getFirstChild());
    ASSERT_NE(layout, nullptr);
    for (const kit::Drawable* d = layout->getFirstChild(); d; d = d->getNextSibling()) ++children;
    EXPECT_EQ(children, multicolour_text::max_segments);
    scene.redraw();

    // Cleared, the pool is reused from its first segment.
    text.clear();
    EXPECT_EQ(text.segmentCount(), 0);
    EXPECT_EQ(layout->getFirstChild(), nullptr);
    text.add("21", kit::Color::rgb(9, 9, 9));
    EXPECT_EQ(text.segmentCount(), 1);
    // The same object must come back as segment 0, now with the new text instead of "ABCDEFG".
    EXPECT_EQ(&text.segment(0), static_cast<const kit::Drawable*>(layout->getFirstChild()));
    EXPECT_EQ(utf8(text.segment(0).getWildcard()), "21");
}

TEST(MulticolourText, SegmentsAddedBeforeTheTextIdShowNothing)
{
    ResultsScene scene(400, 60);
    multicolour_text text;
    scene.screen.add(text);
    text.add("18/16", kit::Color::rgb(255, 255, 255));
    scene.redraw();
    EXPECT_EQ(text.segmentCount(), 1);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 400; ++x) ASSERT_EQ(scene.at(x, y), kit::colors::BLACK) << x << "," << y;

    // The alpha chosen by the owner holds for the segments in use and later ones.
    text.setSegmentText(segment_text);
    // Segment 0 already exists at this call and segment 1 is added after it, so both paths of the
    // alpha are covered.
    text.setSegmentAlpha(128);
    text.add("x", kit::Color::rgb(255, 255, 255));
    EXPECT_EQ(text.segment(0).getAlpha(), 128);
    EXPECT_EQ(text.segment(1).getAlpha(), 128);
}

}  // namespace
