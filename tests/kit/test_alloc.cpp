// The frame loop allocates nothing: input, tick, screen drawing and present
// run on fixed memory once a screen is shown.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "KitTestSupport.h"
#include "TestApp.h"
#include "kit/Unicode.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/Button.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/TiledImage.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Counts every allocation of the program; the memory comes from malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    // Relaxed order is enough, since only the total matters and no other data is published through
    // the counter.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, while operator new must return a usable pointer, so
    // an empty request asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc and so must go back through free. The
// default array forms forward to these operators and are counted as well.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    // The first frame runs before the count starts, so whatever setup and first showing allocate
    // is left out.
    s.hal.runFrames(1);

    const long before = g_allocations.load();
    for (int i = 0; i < 20; ++i) {
        // The longest result, "19.57 ml", has 8 characters and fits the 12 units with its
        // terminator.
        kit::unicode::snprintf(value, 12, "%d.%02d %s", i, i * 3, u"ml");
        text.invalidate();
        box.moveTo(int16_t(i * 5), 40);
        s.hal.queueTouchDown(151, 51);
        s.hal.queueTouchMove(170, 60);
        s.hal.runFrame();
        s.hal.queueTouchUp();
        s.hal.runFrame();
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    // One frame before the loop and two in each of its 20 passes make 41, which proves that the
    // loop really ran frames.
    EXPECT_GT(s.hal.frameCount(), 40);
}
