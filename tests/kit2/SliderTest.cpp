// Sliders: values set in code come back exactly and clamped; touches at the
// ends and in the middle map linearly to values (a vertical slider has its
// maximum at the top); the callbacks come in the order press, values, release;
// the filled track shows up to the knob.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scene.h"
#include "kit/widgets/Slider.h"

using namespace kit2test;

namespace {

struct SliderScene {
    TestBitmaps bitmaps;
    Scene scene{200, 100};
    kit::Slider slider;
    std::vector<std::string> log;
    kit::Callback<SliderScene, const kit::Slider&, int> onValue{this, &SliderScene::value};
    kit::Callback<SliderScene, const kit::Slider&> onStart{this, &SliderScene::start};
    kit::Callback<SliderScene, const kit::Slider&> onStop{this, &SliderScene::stop};

    // A horizontal slider at (10, 10) with a 160-pixel knob travel, or a vertical one with 60.
    SliderScene(bool vertical, int minValue, int maxValue, int start) {
        slider.setXY(10, 10);
        if (vertical) {
            slider.setBitmaps(VTRACK, VTRACK_FILLED, KNOB);
            slider.setupVerticalSlider(0, 0, 1, 0, 60);
        } else {
            slider.setBitmaps(TRACK, TRACK_FILLED, KNOB);
            slider.setupHorizontalSlider(0, 0, 1, 0, 160);
        }
        slider.setValueRange(minValue, maxValue, start);
        slider.setNewValueCallback(onValue);
        slider.setStartValueCallback(onStart);
        slider.setStopValueCallback(onStop);
        scene.screen.add(slider);
        scene.redraw();
    }
    void value(const kit::Slider& s, int v) {
        EXPECT_EQ(&s, &slider);
        log.push_back(std::to_string(v));
    }
    void start(const kit::Slider&) { log.push_back("start"); }
    void stop(const kit::Slider&) { log.push_back("stop"); }
};

}  // namespace

TEST(Slider, ValueSetInCodeComesBackExactlyAndClamped) {
    struct Case {
        int min, max, set, expected;
    };
    const Case cases[] = {{30, 120, 100, 100}, {30, 120, 10, 30}, {30, 120, 500, 120}, {0, 100, 51, 51},
                          {0, 30, 7, 7},       {0, 500, 60, 60},  {120, 30, 45, 45},   {0, 10, -1, 0}};
    for (const Case& tc : cases) {
        SliderScene s(false, tc.min, tc.max, tc.min);
        s.slider.setValue(tc.set);
        EXPECT_EQ(s.slider.getValue(), tc.expected) << tc.set;
        EXPECT_EQ(s.log, std::vector<std::string>{std::to_string(tc.expected)}) << tc.set;
    }
    // The same value again is reported again (owners snap through this path).
    SliderScene s(false, 30, 120, 60);
    s.slider.setValue(60);
    s.slider.setValue(60);
    EXPECT_EQ(s.log, (std::vector<std::string>{"60", "60"}));
}

TEST(Slider, KnobPositionFollowsTheValue) {
    struct Case {
        bool vertical;
        int min, max, value;
        int16_t position;
    };
    const Case cases[] = {{false, 0, 100, 0, 0},      {false, 0, 100, 100, 160}, {false, 0, 100, 50, 80},
                          {false, 30, 120, 100, 124}, {true, 30, 100, 100, 0},   {true, 30, 100, 30, 60},
                          {true, 30, 100, 65, 30}};
    for (const Case& tc : cases) {
        SliderScene s(tc.vertical, tc.min, tc.max, tc.value);
        EXPECT_EQ(s.slider.getIndicatorPosition(), tc.position) << tc.value;
    }
}

TEST(Slider, TouchesMapLinearlyToValues) {
    struct Case {
        const char* name;
        bool vertical;
        int min, max;
        int16_t x, y;  // press, on the display (the slider is at 10, 10)
        int expected;
    };
    const Case cases[] = {
        {"left end", false, 0, 100, 10, 11, 0},
        {"right end", false, 0, 100, 170, 11, 100},
        {"middle", false, 0, 100, 90, 11, 50},
        {"middle of 30..120", false, 30, 120, 90, 11, 75},
        {"top is the maximum", true, 30, 100, 11, 10, 100},
        {"bottom is the minimum", true, 30, 100, 11, 70, 30},
        {"vertical middle", true, 30, 100, 11, 40, 65},
    };
    for (const Case& tc : cases) {
        SliderScene s(tc.vertical, tc.min, tc.max, tc.vertical ? (tc.min + tc.max) / 2 + 1 : tc.min + 1);
        s.log.clear();
        s.scene.hal.press(tc.x, tc.y);
        EXPECT_EQ(s.slider.getValue(), tc.expected) << tc.name;
        s.scene.hal.release();
        EXPECT_EQ(s.log, (std::vector<std::string>{"start", std::to_string(tc.expected), "stop"})) << tc.name;
    }
}

TEST(Slider, DragReportsEachNewValueAndClampsPastTheEnds) {
    SliderScene s(false, 0, 160, 0);
    s.log.clear();
    s.scene.hal.press(20, 11);    // value 10
    s.scene.hal.moveTo(30, 11);   // 20
    s.scene.hal.moveTo(30, 30);   // same x: no new value
    s.scene.hal.moveTo(199, 11);  // past the end: 160
    s.scene.hal.release();
    EXPECT_EQ(s.log, (std::vector<std::string>{"start", "10", "20", "160", "stop"}));
    EXPECT_EQ(s.slider.getValue(), 160);
}

TEST(Slider, FilledTrackShowsUpToTheKnob) {
    SliderScene h(false, 0, 100, 50);
    EXPECT_EQ(h.scene.hal.pixel(10 + 40, 12), RED.to565());
    EXPECT_EQ(h.scene.hal.pixel(10 + 79, 12), RED.to565());
    EXPECT_EQ(h.scene.hal.pixel(10 + 120, 12), BLUE.to565());
    EXPECT_EQ(h.scene.hal.pixel(10 + 80, 11), WHITE.to565());  // the knob
    h.slider.setValue(100);
    h.scene.hal.runFrame();
    EXPECT_EQ(h.scene.hal.pixel(10 + 120, 12), RED.to565());

    SliderScene v(true, 30, 100, 65);  // knob at 30: filled from there to the bottom
    EXPECT_EQ(v.scene.hal.pixel(10 + 2, 10 + 50), RED.to565());
    EXPECT_EQ(v.scene.hal.pixel(10 + 2, 10 + 10), BLUE.to565());
}
