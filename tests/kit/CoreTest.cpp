// Geometry, colour conversion, blending and the merging of invalidated areas.
#include <gtest/gtest.h>

#include "kit/Blend.h"
#include "kit/Color.h"
#include "kit/InvalidatedRegion.h"
#include "kit/Rect.h"

using kit::Rect;

TEST(Rect, IntersectionAndUnion) {
    struct Case {
        Rect a, b, common, both;
    } cases[] = {
        {Rect(0, 0, 10, 10), Rect(5, 5, 10, 10), Rect(5, 5, 5, 5), Rect(0, 0, 15, 15)},
        // touching edges do not meet
        {Rect(0, 0, 10, 10), Rect(10, 0, 5, 5), Rect(), Rect(0, 0, 15, 10)},
        // negative positions
        {Rect(-5, -5, 10, 10), Rect(0, 0, 10, 10), Rect(0, 0, 5, 5), Rect(-5, -5, 15, 15)},
        // an empty rectangle adds nothing to a union and meets nothing
        {Rect(2, 2, 3, 3), Rect(0, 0, 0, 7), Rect(), Rect(2, 2, 3, 3)},
        {Rect(0, 0, 10, 10), Rect(2, 3, 4, 5), Rect(2, 3, 4, 5), Rect(0, 0, 10, 10)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a & c.b, c.common);
        EXPECT_EQ(c.b & c.a, c.common);
        EXPECT_EQ(c.a.united(c.b), c.both);
    }
    EXPECT_TRUE(Rect(0, 0, 2, 2).contains(1, 1));
    EXPECT_FALSE(Rect(0, 0, 2, 2).contains(2, 1));
}

TEST(Color, Rgb888To565AndBack) {
    struct Case {
        uint32_t hex;
        uint16_t p565;
        uint32_t back;
    } cases[] = {
        {0x000000, 0x0000, 0x000000},
        {0xFFFFFF, 0xFFFF, 0xFFFFFF},
        {0xFF0000, 0xF800, 0xFF0000},
        {0x00FF00, 0x07E0, 0x00FF00},
        {0x0000FF, 0x001F, 0x0000FF},
        // low bits are cut: 0x36 -> 6 (5 bits) -> 0x31; 0x99 -> 38 (6 bits) -> 0x9A; 0xCC -> 25 -> 0xCE
        {0x3699CC, uint16_t((6 << 11) | (38 << 5) | 25), 0x319ACE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::Color::hex(c.hex).to565(), c.p565) << std::hex << c.hex;
        EXPECT_EQ(kit::colorFrom565(c.p565).toHex(), c.back) << std::hex << c.hex;
    }
}

TEST(Blend, RoundsEachChannelAndKeepsTheEnds) {
    const uint16_t white = 0xFFFF, black = 0x0000;
    struct Case {
        uint16_t src, dst;
        uint8_t alpha;
        uint16_t out;
    } cases[] = {
        {white, black, 255, white},
        {white, black, 0, black},
        // 31*128/255 = 15.56 -> 16; 63*128/255 = 31.6 -> 32
        {white, black, 128, uint16_t((16 << 11) | (32 << 5) | 16)},
        {black, white, 128, uint16_t((15 << 11) | (31 << 5) | 15)},
        // red over blue at 204: r 31*204/255=24.8->25, b 31*51/255=6.2->6
        {0xF800, 0x001F, 204, uint16_t((25 << 11) | 6)},
    };
    for (const Case& c : cases) EXPECT_EQ(kit::blend565(c.src, c.dst, c.alpha), c.out) << int(c.alpha);
    EXPECT_EQ(kit::mulAlpha(255, 200), 200);
    EXPECT_EQ(kit::mulAlpha(128, 128), 64);
}

TEST(InvalidatedRegion, MergesOverlapsAndStaysDisjoint) {
    kit::InvalidatedRegion r;
    r.add(Rect(0, 0, 10, 10));
    r.add(Rect(2, 2, 3, 3));  // inside: nothing changes
    EXPECT_EQ(r.count(), 1);
    r.add(Rect(20, 0, 5, 5));  // apart: a second rectangle
    EXPECT_EQ(r.count(), 2);
    // Meets the first; the bounding box then meets the second: all three become one.
    r.add(Rect(8, 0, 14, 2));
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r[0], Rect(0, 0, 25, 10));
    r.add(Rect());  // empty: ignored
    EXPECT_EQ(r.count(), 1);
}

TEST(InvalidatedRegion, FullSetMergesIntoTheNearestAndCoversEverything) {
    kit::InvalidatedRegion r;
    for (int i = 0; i < kit::InvalidatedRegion::CAPACITY + 5; ++i) r.add(Rect(i * 20, i * 3, 4, 4));
    EXPECT_LE(r.count(), kit::InvalidatedRegion::CAPACITY);
    for (int i = 0; i < kit::InvalidatedRegion::CAPACITY + 5; ++i) {
        const Rect want(i * 20, i * 3, 4, 4);
        bool covered = false;
        for (const Rect& x : r) covered = covered || x.contains(want);
        EXPECT_TRUE(covered) << i;
    }
    for (int i = 0; i < r.count(); ++i)
        for (int j = i + 1; j < r.count(); ++j) EXPECT_FALSE(r[i].intersects(r[j]));
}
