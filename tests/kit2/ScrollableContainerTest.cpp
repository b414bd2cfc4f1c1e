// The scrollable container: drags move the content within its ends, swipes
// fling it with an animation that stays inside them, the indicator shows the
// seen part in the owner's colour, and a drag that starts on a touchable child
// cancels that child's press.
#include <gtest/gtest.h>

#include <vector>

#include "Scene.h"
#include "kit/widgets/ScrollableContainer.h"

using namespace kit2test;

namespace {

// A touchable block of content that paints itself in one colour and logs its click events.
struct Block : kit::Drawable {
    kit::Color color;
    std::vector<kit::ClickEvent::ClickEventType> events;
    Block(int16_t y, int16_t h, kit::Color c) : color(c) {
        setPosition(0, y, 40, h);
        setTouchable(true);
    }
    void draw(const kit::Graphics& g, const kit::Rect& area) const override { g.fillRect(area, color); }
    void handleClickEvent(const kit::ClickEvent& e) override { events.push_back(e.getType()); }
};

// A 50 x 40 container at (0, 10) holding 100 pixels of content: red 0..50, blue 50..100.
struct ContainerScene {
    Scene scene{64, 64};
    kit::ScrollableContainer box;
    Block top{0, 50, RED};
    Block bottom{50, 50, BLUE};
    ContainerScene() {
        box.setPosition(0, 10, 50, 40);
        box.add(top);
        box.add(bottom);
        box.setScrollbarsColor(WHITE);
        scene.screen.add(box);
        scene.redraw();
    }
    void settle() {
        for (int i = 0; i < 200 && box.isAnimating(); ++i) scene.hal.runFrame();
    }
};

}  // namespace

TEST(ScrollableContainer, DragMovesTheContentWithinItsEnds) {
    struct Case {
        int16_t fromY, toY;
        int32_t expected;  // scroll position after the drag
    };
    const Case cases[] = {{40, 20, 20}, {20, 40, 0}, {45, 11, 34}, {48, 11, 37}};
    for (const Case& tc : cases) {
        ContainerScene s;
        s.scene.hal.drag(20, tc.fromY, 20, tc.toY, 40);  // slow: no swipe
        s.settle();
        EXPECT_EQ(s.box.getScrollPosition(), tc.expected) << tc.fromY << "->" << tc.toY;
        EXPECT_EQ(s.top.getY(), -tc.expected);
    }
    ContainerScene s;
    s.scene.hal.drag(20, 45, 20, 11, 40);
    s.scene.hal.drag(20, 45, 20, 11, 40);
    EXPECT_EQ(s.box.getScrollPosition(), 60);  // content 100 in a 40-pixel window
    EXPECT_EQ(s.box.getMaxScrollPosition(), 60);
    // The blue part now fills the window.
    EXPECT_EQ(s.scene.hal.pixel(20, 12), BLUE.to565());
    EXPECT_EQ(s.scene.hal.pixel(20, 48), BLUE.to565());
}

TEST(ScrollableContainer, SwipeFlingsAndStopsAtTheEnd) {
    ContainerScene s;
    s.scene.hal.drag(20, 45, 20, 35, 1);  // 10 px in one frame: a swipe
    ASSERT_TRUE(s.box.isAnimating());
    int32_t last = s.box.getScrollPosition();
    for (int i = 0; i < 200 && s.box.isAnimating(); ++i) {
        s.scene.hal.runFrame();
        ASSERT_GE(s.box.getScrollPosition(), last);
        ASSERT_LE(s.box.getScrollPosition(), 60);
        last = s.box.getScrollPosition();
    }
    EXPECT_EQ(s.box.getScrollPosition(), 60);
}

TEST(ScrollableContainer, IndicatorShowsTheSeenPartInTheOwnersColour) {
    ContainerScene s;
    const kit::Rect atTop = s.box.getIndicatorRect();
    EXPECT_EQ(atTop.y, 0);
    EXPECT_EQ(atTop.height, 16);  // 40 * 40 / 100
    EXPECT_EQ(atTop.right(), 50 - kit::ScrollableContainer::INDICATOR_MARGIN);
    EXPECT_EQ(s.scene.hal.pixel(atTop.x + 1, 10 + 2), WHITE.to565());
    s.box.scrollTo(60);
    s.scene.hal.runFrame();
    const kit::Rect atEnd = s.box.getIndicatorRect();
    EXPECT_EQ(atEnd.bottom(), 40);
    EXPECT_EQ(s.scene.hal.pixel(atEnd.x + 1, 10 + 38), WHITE.to565());
    EXPECT_NE(s.scene.hal.pixel(atEnd.x + 1, 10 + 2), WHITE.to565());
    // Content that fits shows no indicator.
    s.bottom.setVisible(false);
    s.box.remove(s.bottom);
    s.box.scrollTo(0);
    EXPECT_EQ(s.box.getMaxScrollPosition(), 10);
    s.top.setHeight(30);
    EXPECT_TRUE(s.box.getIndicatorRect().isEmpty());
}

TEST(ScrollableContainer, ADragFromAChildCancelsItsPress) {
    ContainerScene s;
    s.scene.hal.tap(20, 20);
    EXPECT_EQ(s.top.events,
              (std::vector<kit::ClickEvent::ClickEventType>{kit::ClickEvent::PRESSED, kit::ClickEvent::RELEASED}));
    s.top.events.clear();
    s.scene.hal.drag(20, 40, 20, 20, 40);
    EXPECT_EQ(s.top.events,
              (std::vector<kit::ClickEvent::ClickEventType>{kit::ClickEvent::PRESSED, kit::ClickEvent::CANCEL}));
    EXPECT_EQ(s.box.getScrollPosition(), 20);
}
