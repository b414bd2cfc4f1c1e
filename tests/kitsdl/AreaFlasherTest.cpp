// The fading record of redrawn areas.
#include "kit/hal/AreaFlasher.h"

#include <gtest/gtest.h>

namespace {

using kit::AreaFlasher;
using kit::InvalidatedRegion;
using kit::Rect;

InvalidatedRegion region(std::initializer_list<Rect> rects)
{
    InvalidatedRegion r;
    for (const Rect& x : rects) r.add(x);
    return r;
}

TEST(AreaFlasher, AreasFadeAndExpire)
{
    AreaFlasher f;
    f.nextFrame(region({Rect(0, 0, 10, 10)}));
    ASSERT_EQ(f.count(), 1);
    const uint8_t fresh = f.alpha(0);
    EXPECT_GT(fresh, 0);
    f.nextFrame(region({Rect(50, 50, 5, 5)}));
    ASSERT_EQ(f.count(), 2);
    EXPECT_LT(f.alpha(0), fresh);  // the older one has faded
    EXPECT_EQ(f.alpha(1), fresh);
    EXPECT_EQ(f.area(1), Rect(50, 50, 5, 5));
    // An area shows in LIFETIME frames: then the first one is gone; one frame later, the second.
    for (int i = 2; i <= AreaFlasher::LIFETIME; ++i) f.nextFrame(InvalidatedRegion());
    ASSERT_EQ(f.count(), 1);
    EXPECT_EQ(f.area(0), Rect(50, 50, 5, 5));
    EXPECT_GT(f.alpha(0), 0);
    f.nextFrame(InvalidatedRegion());
    EXPECT_EQ(f.count(), 0);
}

TEST(AreaFlasher, WhenFullTheOldestMakeRoom)
{
    AreaFlasher f;
    // 9 frames of 8 areas, none old enough to expire: 72 offered, 64 kept.
    for (int frame = 0; frame < 9; ++frame) {
        InvalidatedRegion areas;
        for (int i = 0; i < 8; ++i) areas.add(Rect(i * 10, frame, 5, 5));
        f.nextFrame(areas);
    }
    ASSERT_EQ(f.count(), AreaFlasher::CAPACITY);
    EXPECT_EQ(f.area(0), Rect(0, 1, 5, 5));               // the first frame's areas made room
    EXPECT_EQ(f.area(f.count() - 1), Rect(70, 8, 5, 5));  // the newest is last
    EXPECT_LT(f.alpha(0), f.alpha(f.count() - 1));
}

}  // namespace
