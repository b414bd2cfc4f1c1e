// Touch routing: topmost visible touchable drawable, release and cancel,
// buttons acting on release, click listeners, swipes, timer widgets, keys
// and typed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitTestSupport.h"
#include "TestApp.h"
#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/TextInput.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/Button.h"
#include "kit/widgets/ClickListener.h"
#include "kit/widgets/FlexButton.h"
#include "kit/widgets/ToggleButton.h"

using kit::ClickEvent;
using kit::Color;
using kittest::Scene;

namespace {

const char* name(ClickEvent::ClickEventType t) {
    return t == ClickEvent::PRESSED ? "pressed" : t == ClickEvent::RELEASED ? "released" : "cancel";
}

// A box that records the click events it gets.
struct Probe : kit::Box {
    // Not owned. Several probes may share one log, so it also shows the order of events between
    // drawables.
    std::vector<std::string>* log;
    std::string id;
    Probe(std::vector<std::string>* l, std::string i, int16_t x, int16_t y, int16_t w, int16_t h)
        : log(l), id(std::move(i)) {
        setPosition(x, y, w, h);
        // Makes the box a candidate for touches; tests that need it to let touches through turn
        // this off again.
        setTouchable(true);
    }
    void handleClickEvent(const ClickEvent& e) override {
        // The position is relative to the drawable: a press at 50,15 on a probe placed at 0,10 is
        // logged as 50,5.
        log->push_back(id + " " + name(e.getType()) + " " + std::to_string(e.getX()) + "," + std::to_string(e.getY()));
    }
};

// A container that takes over drags (like a list).
struct DragArea : kit::Container {
    std::vector<std::string>* log;
    explicit DragArea(std::vector<std::string>* l) : log(l) {}
    // Answering true lets the touch routing take a press away from a child once the finger has
    // moved far enough, and send the drags here.
    bool acceptsDrag() const override { return true; }
    void handleDragEvent(const kit::DragEvent& e) override {
        log->push_back("drag " + std::to_string(e.getDeltaX()) + "," + std::to_string(e.getDeltaY()));
    }
    void handleGestureEvent(const kit::GestureEvent& e) override {
        log->push_back(std::string(e.getType() == kit::GestureEvent::SWIPE_VERTICAL ? "swipe-v " : "swipe-h ") +
                       std::to_string(e.getVelocity()));
    }
};

// Receives the callbacks of buttons and click listeners. Each call adds one entry, so the log size
// tells how often an action ran.
struct Handler {
    std::vector<std::string> log;
    void onButton(const kit::AbstractButton&) { log.push_back("button"); }
    void onFlex(const kit::FlexButton&) { log.push_back("flex"); }
    void onClick(const kit::Box&, const ClickEvent& e) { log.push_back(std::string("click ") + name(e.getType())); }
};

}  // namespace

// The top probe sits at 1,1 in a group at 2,2, so its corner is at 3,3 on the screen. The same
// press therefore reads 0,0 on the top probe and 3,3 on the bottom one, which shows who got it and
// that nested offsets are added up.
TEST(Touch, GoesToTheTopmostVisibleTouchableDrawable) {
    struct Case {
        const char* what;
        bool topVisible, topTouchable;
        const char* expected;
    } cases[] = {
        {"top takes it", true, true, "top pressed 0,0"},
        {"hidden top gets nothing", false, true, "bottom pressed 3,3"},
        {"untouchable top passes it through", true, false, "bottom pressed 3,3"},
    };
    for (const Case& c : cases) {
        Scene s(20, 20);
        std::vector<std::string> log;
        Probe bottom(&log, "bottom", 0, 0, 20, 20);
        kit::Container group;
        group.setPosition(2, 2, 10, 10);
        Probe top(&log, "top", 1, 1, 5, 5);
        top.setVisible(c.topVisible);
        top.setTouchable(c.topTouchable);
        group.add(top);
        // The order matters: what is added later lies above, so the group has to follow the bottom
        // probe.
        s.screen.add(bottom);
        s.screen.add(group);
        s.hal.press(3, 3);
        // Exactly one entry means the touch was not given to both probes.
        ASSERT_EQ(log.size(), 1u) << c.what;
        EXPECT_EQ(log[0], c.expected) << c.what;
    }
}

TEST(Touch, PressedDrawableGetsTheReleaseUnlessHidden) {
    Scene s(20, 20);
    std::vector<std::string> log;
    Probe a(&log, "a", 0, 0, 10, 10);
    Probe b(&log, "b", 10, 0, 10, 10);
    s.screen.add(a);
    s.screen.add(b);
    // Press on a, move onto b (no drag taker), release: a gets the release there.
    s.hal.press(2, 2);
    s.hal.moveTo(15, 2);
    s.hal.release();
    EXPECT_EQ(log, (std::vector<std::string>{"a pressed 2,2", "a released 15,2"}));
    log.clear();
    s.hal.press(2, 2);
    // Hidden while pressed, the probe gets neither the release nor a cancel, so a drawable cannot
    // count on a closing event for each press.
    a.setVisible(false);
    s.hal.release();
    EXPECT_EQ(log, (std::vector<std::string>{"a pressed 2,2"}));
}

TEST(Touch, DragTakerCancelsThePressAndGetsDragsAndSwipe) {
    Scene s(100, 100);
    std::vector<std::string> log;
    DragArea list(&log);
    list.setPosition(0, 0, 100, 100);
    Probe row(&log, "row", 0, 10, 100, 20);
    list.add(row);
    s.screen.add(list);
    s.hal.press(50, 15);
    s.hal.moveTo(50, 17);  // within the drag threshold: still a tap
    EXPECT_EQ(log, (std::vector<std::string>{"row pressed 50,5"}));
    // Passes the threshold: the row gets its cancel at 35 - 10 = 25 in its own coordinates, and
    // the list takes over. The first drag is measured from the press, 35 - 15 = 20, so the two
    // pixels moved earlier are not lost. The next is 55 - 35 = 20, and the release right after
    // that move gives a swipe with the same value.
    s.hal.moveTo(50, 35);
    s.hal.moveTo(50, 55);
    s.hal.release();
    EXPECT_EQ(log, (std::vector<std::string>{"row pressed 50,5", "row cancel 50,25", "drag 0,20", "drag 0,20",
                                             "swipe-v 20"}));
}

TEST(Touch, TouchStandingStillBeforeReleaseIsNoSwipe) {
    Scene s(100, 100);
    std::vector<std::string> log;
    DragArea list(&log);
    list.setPosition(0, 0, 100, 100);
    // There is no child to press here, so the list itself has to take the touch.
    list.setTouchable(true);
    s.screen.add(list);
    s.hal.press(10, 10);
    s.hal.moveTo(40, 10);
    // These frames pass without movement, which is what separates this case from the swipe above,
    // where the release follows directly on a move.
    s.hal.runFrames(2);
    s.hal.release();
    EXPECT_EQ(log, (std::vector<std::string>{"drag 30,0"}));
}

TEST(Buttons, ActOnReleaseInsideOnly) {
    kittest::InstalledResources res;
    struct Case {
        const char* what;
        int releaseX;
        bool cancel;
        bool acts;
    } cases[] = {
        {"release inside", 5, false, true},
        {"release outside", 50, false, false},
        {"cancelled by a drag taker", 5, true, false},
    };
    for (const Case& c : cases) {
        Scene s(100, 40);
        Handler h;
        kit::Callback<Handler, const kit::AbstractButton&> cb(&h, &Handler::onButton);
        std::vector<std::string> dragLog;
        DragArea area(&dragLog);
        area.setPosition(0, 0, 100, 40);
        kit::Button button;
        button.setBitmaps(0, 0);  // 2x2
        // The press at 5,5 needs the 20x20 area set here; the 2x2 size of the bitmaps would not
        // contain it.
        button.setPosition(0, 0, 20, 20);
        button.setAction(cb);
        area.add(button);
        s.screen.add(area);
        s.hal.press(5, 5);
        EXPECT_TRUE(button.getPressedState()) << c.what;
        EXPECT_TRUE(h.log.empty()) << c.what << ": nothing happens on the press";
        // Moving 25 pixels down lets the area take over and cancels the press. The touch then
        // returns to 5,5 and is released inside the button, which still must not act.
        if (c.cancel) s.hal.moveTo(5, 30);
        s.hal.queueTouchMove(int16_t(c.releaseX), 5);
        s.hal.release();
        EXPECT_FALSE(button.getPressedState()) << c.what;
        EXPECT_EQ(h.log.size(), c.acts ? 1u : 0u) << c.what;
    }
}

TEST(Buttons, ToggleFlipsOnClickAndForceStateRunsNoAction) {
    kittest::InstalledResources res;
    Scene s(20, 20);
    Handler h;
    kit::Callback<Handler, const kit::AbstractButton&> cb(&h, &Handler::onButton);
    kit::ToggleButton t;
    t.setBitmaps(0, 2);
    t.setAction(cb);
    s.screen.add(t);
    s.hal.tap(1, 1);
    EXPECT_TRUE(t.getState());
    EXPECT_EQ(h.log.size(), 1u);
    // Sets the state from code without running the action, so the log stays at one entry.
    t.forceState(false);
    EXPECT_FALSE(t.getState());
    EXPECT_EQ(h.log.size(), 1u);
    // Two taps flip the state to true and back to false, and each runs the action, which brings
    // the count from one to three.
    s.hal.tap(1, 1);
    s.hal.tap(1, 1);
    EXPECT_FALSE(t.getState());
    EXPECT_EQ(h.log.size(), 3u);
}

TEST(Buttons, FlexButtonIsATouchAreaActingOnRelease) {
    Scene s(100, 100);
    Handler h;
    kit::Callback<Handler, const kit::FlexButton&> cb(&h, &Handler::onFlex);
    kit::FlexButton f;
    f.setPosition(10, 10, 60, 60);
    f.setAction(cb);
    s.screen.add(f);
    s.hal.press(20, 20);
    EXPECT_TRUE(h.log.empty());
    s.hal.release();
    // The button covers 10 to 69 in both directions, so this tap misses it and the log keeps its
    // single entry.
    s.hal.tap(5, 5);  // outside
    EXPECT_EQ(h.log, std::vector<std::string>{"flex"});
}

TEST(ClickListener, GetsEveryEventKind) {
    Scene s(100, 100);
    Handler h;
    kit::Callback<Handler, const kit::Box&, const ClickEvent&> cb(&h, &Handler::onClick);
    std::vector<std::string> dragLog;
    DragArea area(&dragLog);
    area.setPosition(0, 0, 100, 100);
    kit::ClickListener<kit::Box> box;
    box.setPosition(0, 0, 50, 50);
    box.setClickAction(cb);
    area.add(box);
    s.screen.add(area);
    // The test never made the box touchable itself; this comes with the click listener.
    EXPECT_TRUE(box.isTouchable());
    s.hal.tap(5, 5);
    // The area takes over this 40-pixel drag, so the second press ends in a cancel and no release
    // follows.
    s.hal.drag(5, 5, 5, 45, 2);
    EXPECT_EQ(h.log, (std::vector<std::string>{"click pressed", "click released", "click pressed", "click cancel"}));
}

TEST(Touch, RemovedOrDestroyedPressedDrawableGetsNothingAndNothingCrashes) {
    Scene s(20, 20);
    std::vector<std::string> log;
    {
        Probe gone(&log, "gone", 0, 0, 10, 10);
        s.screen.add(gone);
        // The probe is destroyed at the end of this block while it is pressed and still on the
        // screen. The release below must not reach the dead object.
        s.hal.press(2, 2);
    }
    s.hal.release();
    Probe removed(&log, "removed", 0, 0, 10, 10);
    s.screen.add(removed);
    s.hal.press(2, 2);
    // Here the probe is still alive, but once off the screen it gets neither the release nor a
    // cancel.
    s.screen.remove(removed);
    s.hal.release();
    EXPECT_EQ(log, (std::vector<std::string>{"gone pressed 2,2", "removed pressed 2,2"}));
}

TEST(Timers, TimerWidgetsTickEachFrameAndMayLeaveDuringTheirTick) {
    Scene s(10, 10);
    struct Ticker : kit::Box {
        int ticks = 0;
        int stopAfter = 1000;
        void handleTickEvent() override {
            // Unregisters in the middle of the round of ticks, on the tick numbered stopAfter. The
            // round has to cope with an entry leaving: b, registered after a, must not miss its
            // turn.
            if (++ticks == stopAfter) kit::Application::getInstance()->unregisterTimerWidget(*this);
        }
    } a, b;
    a.stopAfter = 2;
    s.app.registerTimerWidget(a);
    s.app.registerTimerWidget(a);  // twice: still one entry
    s.app.registerTimerWidget(b);
    s.hal.runFrames(4);
    // Over four frames a stops itself at its second tick, while b gets one tick in each frame and
    // is the one entry left.
    EXPECT_EQ(a.ticks, 2);
    EXPECT_EQ(b.ticks, 4);
    EXPECT_EQ(s.app.timerWidgetCount(), 1);
}

TEST(Keys, KeyEventsReachTheScreen) {
    struct KeyScreen : kit::Screen {
        std::vector<int> keys;
        // Keys are stored as int so they compare and print as numbers. The value 200 shows that
        // codes above 127 do not turn negative.
        void handleKeyEvent(uint8_t k) override { keys.push_back(k); }
    };
    kit::HALHeadless hal(10, 10);
    kittest::TestApp app;
    KeyScreen screen;
    hal.setApplication(app);
    app.show(screen);
    hal.key(1);
    hal.key(200);
    EXPECT_EQ(screen.keys, (std::vector<int>{1, 200}));
}

TEST(Keys, TypedTextReachesTheOneListenerUntilItLetsGoOrTheScreenChanges) {
    // Records characters and edit keys separately, so their order relative to each other is not
    // checked.
    struct Field : kit::TextInputListener {
        std::u16string text;
        std::vector<int> edits;
        void handleTextInput(kit::Unicode u) override { text.push_back(u); }
        void handleEditKey(kit::EditKey k) override { edits.push_back(int(k)); }
    };
    kit::HALHeadless hal(10, 10);
    kittest::TestApp app;
    kit::Screen first, second;
    hal.setApplication(app);
    app.show(first);
    Field a, b;
    hal.queueText(u'x');  // no listener: dropped
    hal.runFrames(1);
    app.setTextInputListener(&a);
    // Two characters and an edit key wait in the queue together, and a single frame delivers them
    // all, the characters in the order they were queued.
    hal.queueText(u'h');
    hal.queueText(u'i');
    hal.queueEditKey(kit::EditKey::Enter);
    hal.runFrames(1);
    app.releaseTextInput(b);  // not the listener: changes nothing
    hal.queueText(u'!');
    hal.runFrames(1);
    EXPECT_EQ(a.text, u"hi!");
    EXPECT_EQ(a.edits, (std::vector<int>{int(kit::EditKey::Enter)}));
    // Released by the listener itself this time, so the question mark queued next goes nowhere.
    app.releaseTextInput(a);
    hal.queueText(u'?');
    hal.runFrames(1);
    app.setTextInputListener(&b);
    app.show(second);  // a screen change forgets the listener of the old screen
    hal.queueText(u'z');
    hal.runFrames(1);
    // Text that arrives without a listener is dropped, not kept for the next one: x is missing
    // from the start of a, and the question mark did not reach b, which was set right after it.
    // The z shows that b lost its place with the screen change.
    EXPECT_EQ(a.text, u"hi!");
    EXPECT_EQ(b.text, u"");
}
