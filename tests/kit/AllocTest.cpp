// The frame loop allocates nothing: input, tick, screen drawing and present
// run on fixed memory once a screen is shown.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "KitTestSupport.h"
#include "TestApp.h"
#include "kit/Unicode.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/Button.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/TiledImage.h"

TEST(FrameLoop, MakesNoAllocation) {
    kittest::InstalledResources res;
    res.texts.entries.push_back({u"A \u0002 B\nAAAA AAAA AAAA", 0, kit::Alignment::Center});
    kittest::Scene s(200, 100);
    kit::TiledImage bg;
    bg.setBitmap(0);
    bg.setPosition(0, 0, 200, 100);
    kit::Box box(50, 20, kit::Color::hex(0x336699), 128);
    kit::Button button;
    button.setBitmaps(1, 2);
    button.setXY(150, 50);
    kit::Unicode value[12] = u"";
    kit::TextAreaWithOneWildcard text;
    text.setTypedText(kit::TypedText(0));
    text.setWildcard(value);
    text.setPosition(10, 10, 30, 60);
    s.screen.add(bg);
    s.screen.add(box);
    s.screen.add(button);
    s.screen.add(text);
    s.hal.runFrames(1);

    const long before = alloc_counter::allocations();
    for (int i = 0; i < 20; ++i) {
        kit::unicode::snprintf(value, 12, "%d.%02d %s", i, i * 3, u"ml");
        text.invalidate();
        box.moveTo(int16_t(i * 5), 40);
        s.hal.queueTouchDown(151, 51);
        s.hal.queueTouchMove(170, 60);
        s.hal.runFrame();
        s.hal.queueTouchUp();
        s.hal.runFrame();
    }
    EXPECT_EQ(alloc_counter::allocations() - before, 0);
    EXPECT_GT(s.hal.frameCount(), 40);
}

// The counter sees the program's allocations: without it in place the test
// above would find none whatever the frame loop does.
TEST(FrameLoop, AllocationsAreCounted) {
    const long before = alloc_counter::allocations();
    int* p = new int[4];
    volatile int* kept = p;  // the allocation is used, so it is made
    kept[0] = 1;
    delete[] p;
    EXPECT_EQ(alloc_counter::allocations() - before, 1);
}
