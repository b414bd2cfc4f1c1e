// The scroll list: which item each pooled drawable shows after setting the
// item count and scrolling, recycling (one new binding per item scrolled),
// taps that select the item under the finger, drags that never select, the
// ends, and flings that settle on an item boundary without overshooting.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Scene.h"
#include "kit/widgets/ScrollList.h"

using namespace kit2test;

namespace {

struct Row : kit::Container {
    int16_t item = -1;
    Row() { setPosition(0, 0, 100, 20); }
};

constexpr int16_t POOL = 4;

// A 100 x 50 list of 20-pixel items at (10, 20) on a 120 x 100 display.
struct ListScene {
    Scene scene{120, 100};
    kit::ScrollList list;
    kit::DrawableListItems<Row, POOL> rows;
    struct Binding {
        int16_t drawable, item;
    };
    std::vector<Binding> bindings;
    std::vector<int16_t> selected;
    kit::Callback<ListScene, kit::DrawableListItemsInterface*, int16_t, int16_t> update{this, &ListScene::onUpdate};
    kit::Callback<ListScene, int16_t> select{this, &ListScene::onSelect};

    explicit ListScene(int16_t items = 10, int16_t itemSize = 20, int16_t margin = 0, int16_t padding = 0) {
        list.setPosition(10, 20, 100, 50);
        list.setItemSize(itemSize);
        list.setItemMargin(margin);
        list.setPadding(padding, padding);
        list.setDrawables(rows, update);
        list.setItemSelectedCallback(select);
        list.setNumberOfItems(items);
        list.initialize();
        scene.screen.add(list);
        scene.redraw();
        bindings.clear();
    }
    void onUpdate(kit::DrawableListItemsInterface* source, int16_t drawable, int16_t item) {
        ASSERT_EQ(source, &rows);
        rows[drawable].item = item;
        bindings.push_back({drawable, item});
    }
    void onSelect(int16_t item) { selected.push_back(item); }

    // The item each drawable shows, -1 for a hidden one.
    std::vector<int16_t> shown() const {
        std::vector<int16_t> out;
        for (int16_t j = 0; j < POOL; ++j) out.push_back(rows[j].isVisible() ? rows[j].item : -1);
        return out;
    }
    void settle() {
        for (int i = 0; i < 200 && list.isAnimating(); ++i) scene.hal.runFrame();
    }
    // True when the offset rests on an item boundary or at the end.
    bool atRest() const {
        return list.getOffset() % list.getItemStep() == 0 || list.getOffset() == list.getMinOffset();
    }
};

}  // namespace

TEST(ScrollList, DrawablesShowTheItemsInView) {
    struct Case {
        const char* name;
        int16_t items, margin, padding;
        int32_t offset;
        std::vector<int16_t> shown;  // per drawable
        std::vector<int16_t> tops;   // y of drawables 0..3 when shown
        int16_t firstVisible;
    };
    const Case cases[] = {
        {"top", 10, 0, 0, 0, {0, 1, 2, -1}, {0, 20, 40, 0}, 0},
        {"part of the first row scrolled away", 10, 0, 0, -30, {-1, 1, 2, 3}, {0, -10, 10, 30}, 1},
        {"four rows partly in view", 10, 0, 0, -35, {4, 1, 2, 3}, {45, -15, 5, 25}, 1},
        {"fewer items than drawables", 2, 0, 0, 0, {0, 1, -1, -1}, {0, 20, 0, 0}, 0},
        {"no items", 0, 0, 0, 0, {-1, -1, -1, -1}, {0, 0, 0, 0}, -1},
        {"past the end clamps to the last rows", 10, 0, 0, -1000, {8, 9, -1, 7}, {10, 30, 0, -10}, 7},
        {"past the top clamps to 0", 10, 0, 0, 500, {0, 1, 2, -1}, {0, 20, 40, 0}, 0},
        {"margin and padding", 10, 5, 10, 0, {0, 1, -1, -1}, {10, 35, 0, 0}, 0},
        {"margin: top row in the gap", 10, 5, 10, -32, {-1, 1, 2, -1}, {0, 3, 28, 0}, 1},
    };
    for (const Case& tc : cases) {
        ListScene s(tc.items, 20, tc.margin, tc.padding);
        s.list.setOffset(tc.offset);
        EXPECT_EQ(s.shown(), tc.shown) << tc.name;
        for (int16_t j = 0; j < POOL; ++j) {
            if (tc.shown[j] >= 0) {
                EXPECT_EQ(s.rows[j].getY(), tc.tops[j]) << tc.name << " drawable " << j;
            }
            EXPECT_EQ(s.list.getItemOfDrawable(j), tc.shown[j]) << tc.name;
        }
        EXPECT_EQ(s.list.getFirstVisibleItem(), tc.firstVisible) << tc.name;
    }
}

TEST(ScrollList, ScrollingOneItemBindsOneDrawable) {
    ListScene s(10);
    s.list.setOffset(-20);  // item 0 leaves, item 3 enters
    ASSERT_EQ(s.bindings.size(), 1u);
    EXPECT_EQ(s.bindings[0].drawable, 3);
    EXPECT_EQ(s.bindings[0].item, 3);
    s.bindings.clear();
    s.list.setOffset(-35);  // a part of item 4 enters on drawable 0
    ASSERT_EQ(s.bindings.size(), 1u);
    EXPECT_EQ(s.bindings[0].drawable, 0);
    EXPECT_EQ(s.bindings[0].item, 4);
    s.bindings.clear();
    s.list.setOffset(-34);  // nothing new enters
    EXPECT_TRUE(s.bindings.empty());
}

TEST(ScrollList, ItemCountAndRefreshRebindEveryShownDrawable) {
    ListScene s(10);
    s.list.setOffset(-40);
    s.bindings.clear();
    s.list.setNumberOfItems(12);
    EXPECT_EQ(s.bindings.size(), 3u);  // items 2, 3, 4
    s.bindings.clear();
    s.list.refreshItems();
    ASSERT_EQ(s.bindings.size(), 3u);
    std::vector<int16_t> items;
    for (auto b : s.bindings) items.push_back(b.item);
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<int16_t>{2, 3, 4}));
    // Fewer items: the offset keeps within the new end and the rows follow.
    s.list.setNumberOfItems(3);
    EXPECT_EQ(s.list.getOffset(), -10);
    EXPECT_EQ(s.shown(), (std::vector<int16_t>{0, 1, 2, -1}));
    s.list.setNumberOfItems(0);
    EXPECT_EQ(s.shown(), (std::vector<int16_t>{-1, -1, -1, -1}));
    EXPECT_EQ(s.list.getOffset(), 0);
}

TEST(ScrollList, TapSelectsTheItemUnderTheFinger) {
    struct Case {
        const char* name;
        int16_t items;
        int32_t offset;
        int16_t y;         // on the display; the list starts at 20
        int16_t expected;  // -1: nothing selected
    };
    const Case cases[] = {
        {"first row", 10, 0, 25, 0},           {"third row", 10, 0, 65, 2},
        {"scrolled", 10, -30, 21, 1},          {"scrolled, lower row", 10, -30, 55, 3},
        {"below the last item", 2, 0, 65, -1}, {"empty list", 0, 0, 25, -1},
    };
    for (const Case& tc : cases) {
        ListScene s(tc.items);
        s.list.setOffset(tc.offset);
        s.scene.hal.tap(50, tc.y);
        if (tc.expected < 0) {
            EXPECT_TRUE(s.selected.empty()) << tc.name;
        } else {
            EXPECT_EQ(s.selected, std::vector<int16_t>{tc.expected}) << tc.name;
        }
    }
}

TEST(ScrollList, DragScrollsButNeverSelects) {
    ListScene s(10);
    s.scene.hal.drag(50, 60, 50, 30, 15);  // 30 px up, slowly (no swipe)
    EXPECT_TRUE(s.selected.empty());
    s.settle();
    EXPECT_TRUE(s.selected.empty());
    EXPECT_TRUE(s.atRest()) << s.list.getOffset();
    EXPECT_EQ(s.list.getOffset(), -40);  // -30 settles on the nearer boundary

    // A press and release that moved less than the drag threshold is still a tap.
    s.scene.hal.press(50, 25);
    s.scene.hal.moveTo(52, 27);
    s.scene.hal.release();
    EXPECT_EQ(s.selected, std::vector<int16_t>{2});

    // Direct events: a drag between press and release cancels the selection.
    s.selected.clear();
    s.list.handleClickEvent(kit::ClickEvent(kit::ClickEvent::PRESSED, 10, 10));
    s.list.handleDragEvent(kit::DragEvent(10, 10, 10, 12));
    s.list.handleClickEvent(kit::ClickEvent(kit::ClickEvent::RELEASED, 10, 12));
    EXPECT_TRUE(s.selected.empty());
}

TEST(ScrollList, DragAccelerationScalesTheMovement) {
    const struct {
        uint16_t tenths;
        int32_t expected;
    } cases[] = {{10, -12}, {20, -24}, {5, -6}};
    for (const auto& tc : cases) {
        ListScene s(10);
        s.list.setDragAcceleration(tc.tenths);
        s.list.handleClickEvent(kit::ClickEvent(kit::ClickEvent::PRESSED, 10, 40));
        s.list.handleDragEvent(kit::DragEvent(10, 40, 10, 34));
        s.list.handleDragEvent(kit::DragEvent(10, 34, 10, 28));
        EXPECT_EQ(s.list.getOffset(), tc.expected) << tc.tenths;
    }
}

TEST(ScrollList, NeverScrollsPastItsEnds) {
    ListScene s(10);
    s.scene.hal.drag(50, 25, 50, 95, 5);  // down at the top
    s.settle();
    EXPECT_EQ(s.list.getOffset(), 0);
    for (int i = 0; i < 4; ++i) {  // far up, slowly (no fling)
        s.scene.hal.drag(50, 65, 50, 21, 11);
        s.settle();
    }
    EXPECT_EQ(s.list.getOffset(), s.list.getMinOffset());
    EXPECT_EQ(s.list.getMinOffset(), 50 - 200);
    EXPECT_EQ(s.shown(), (std::vector<int16_t>{8, 9, -1, 7}));
}

namespace {
// Flings the list with a fast upward (positive: downward) swipe and runs frames
// until it rests; fails if any frame is past the ends or moves backwards.
void flingAndWatch(ListScene& s, int16_t fromY, int16_t toY, int steps) {
    const int32_t before = s.list.getOffset();
    s.scene.hal.drag(50, fromY, 50, toY, steps);
    ASSERT_TRUE(s.list.isAnimating()) << "no fling";
    int32_t last = s.list.getOffset();
    const int direction = toY < fromY ? -1 : 1;
    for (int frame = 0; frame < 200 && s.list.isAnimating(); ++frame) {
        s.scene.hal.runFrame();
        const int32_t o = s.list.getOffset();
        ASSERT_LE(o, 0);
        ASSERT_GE(o, s.list.getMinOffset());
        ASSERT_GE((o - last) * direction, 0) << "moved backwards at frame " << frame;
        last = o;
    }
    EXPECT_FALSE(s.list.isAnimating());
    EXPECT_NE(s.list.getOffset(), before);
}
}  // namespace

TEST(ScrollList, FlingOfALongListSettlesOnAnItemBoundary) {
    ListScene s(200);
    s.list.setMaxSwipeItems(9);
    flingAndWatch(s, 65, 25, 4);
    EXPECT_TRUE(s.atRest()) << s.list.getOffset();
    EXPECT_TRUE(s.selected.empty());
    const int16_t first = s.list.getFirstVisibleItem();
    EXPECT_GT(first, 0);
    EXPECT_LE(first, 9 + 2);  // at most 9 items beyond where the finger left it
    // The drawables show consecutive items from the first one on.
    for (int16_t j = 0; j < POOL; ++j) {
        const int16_t item = s.list.getItemOfDrawable(j);
        if (item >= 0) {
            EXPECT_EQ(item % POOL, j);
        }
    }
    // A fling back down ends at the top exactly.
    for (int i = 0; i < 3 && s.list.getOffset() != 0; ++i) flingAndWatch(s, 25, 65, 2);
    EXPECT_EQ(s.list.getOffset(), 0);
}

TEST(ScrollList, FlingTowardsTheEndStopsAtTheEnd) {
    ListScene s(12);  // the end stop (-190) is not an item boundary
    s.list.setOffset(-100);
    flingAndWatch(s, 45, 30, 1);
    EXPECT_EQ(s.list.getOffset(), s.list.getMinOffset());
    EXPECT_EQ(s.list.getOffset(), -190);
}

TEST(ScrollList, MaxItemsPerSwipeLimitsAFling) {
    const struct {
        uint16_t maxItems;
        int32_t expected;
    } cases[] = {{9, -180}, {2, -40}, {0, 0}};
    for (const auto& tc : cases) {
        ListScene s(200);
        s.list.setMaxSwipeItems(tc.maxItems);
        s.list.handleClickEvent(kit::ClickEvent(kit::ClickEvent::PRESSED, 10, 40));
        s.list.handleGestureEvent(kit::GestureEvent(kit::GestureEvent::SWIPE_VERTICAL, -60, 10, 10));
        s.list.handleClickEvent(kit::ClickEvent(kit::ClickEvent::RELEASED, 10, 10));
        s.settle();
        if (tc.maxItems == 0) {
            EXPECT_LT(s.list.getOffset(), -180) << "unlimited";  // a fast swipe goes further than 9 items
        } else {
            EXPECT_EQ(s.list.getOffset(), tc.expected) << tc.maxItems;
        }
        EXPECT_TRUE(s.selected.empty());
    }
}

TEST(ScrollList, ATouchStopsAMovingListWithoutSelecting) {
    ListScene s(200);
    flingAndWatch(s, 65, 25, 2);
    s.list.animateToItem(50, 30);
    s.scene.hal.runFrames(3);
    ASSERT_TRUE(s.list.isAnimating());
    s.scene.hal.tap(50, 40);
    EXPECT_TRUE(s.selected.empty());
    s.settle();
    EXPECT_TRUE(s.atRest());
    EXPECT_GT(s.list.getFirstVisibleItem(), 0);
    EXPECT_LT(s.list.getFirstVisibleItem(), 50);
}

TEST(ScrollList, AHiddenListGetsNoTouches) {
    ListScene s(10);
    s.list.setVisible(false);
    s.scene.hal.tap(50, 25);
    EXPECT_TRUE(s.selected.empty());
    s.list.setVisible(true);
    s.scene.hal.tap(50, 25);
    EXPECT_EQ(s.selected, std::vector<int16_t>{0});
}

TEST(ScrollList, WithoutRoomInTheTimerListAFlingEndsAtOnce) {
    ListScene s(200);
    struct Idle : kit::Drawable {
        void draw(const kit::Graphics&, const kit::Rect&) const override {}
    } others[kit::Application::MAX_TIMER_WIDGETS];
    for (Idle& o : others) ASSERT_TRUE(s.scene.app.registerTimerWidget(o));
    s.list.animateToItem(20, 30);
    EXPECT_FALSE(s.list.isAnimating());
    EXPECT_EQ(s.list.getFirstVisibleItem(), 20);
    s.scene.app.clearAllTimerWidgets();
}
