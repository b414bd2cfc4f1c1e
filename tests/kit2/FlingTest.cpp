// The fling that the scroll list and the scrollable container share: how far
// and how long a swipe carries the content, the eased positions frame by
// frame (pinned, since both widgets must keep moving exactly as they do),
// the clamp against easing curves that overshoot, and the owner's place in
// the application's timer list.
#include <gtest/gtest.h>

#include <vector>

#include "Scene.h"
#include "kit/widgets/Fling.h"

using namespace kit2test;

namespace {

// A drawable that moves to the fling's position at each frame tick.
struct Owner : kit::Drawable {
    kit::Fling fling{*this};
    kit::Fling::EasingFunction easing = &kit::Fling::cubicEaseOut;
    std::vector<int32_t> positions;
    void draw(const kit::Graphics&, const kit::Rect&) const override {}
    void handleTickEvent() override {
        if (fling.isRunning()) positions.push_back(fling.tick(easing));
    }
};

float overshoot(float t) { return 2.0f * t; }
float undershoot(float t) { return t - 0.5f; }

}  // namespace

TEST(Fling, SwipeDistanceAndDuration) {
    const struct {
        int32_t velocity;
        uint16_t tenths;
        int32_t distance;
    } swipes[] = {{3, 10, 33},
                  {-3, 10, -33},
                  {0, 10, 0},
                  {10, 15, 270},
                  {-7, 5, -52},
                  {60, 10, 4080},
                  {-32768, 10, int32_t(-32768LL * 32776)}};
    for (const auto& s : swipes) {
        EXPECT_EQ(kit::Fling::swipeDistance(s.velocity, s.tenths), s.distance) << s.velocity << " at " << s.tenths;
    }
    const struct {
        int32_t distance;
        int16_t frames;
    } durations[] = {{0, 10}, {15, 10}, {16, 11}, {-159, 19}, {464, 39}, {480, 40}, {-100000, 40}};
    for (const auto& d : durations) EXPECT_EQ(kit::Fling::framesFor(d.distance), d.frames) << d.distance;
}

TEST(Fling, TicksEaseToTheTargetAndStopOnIt) {
    const struct {
        int32_t from, to;
        int16_t frames;
        kit::Fling::EasingFunction easing;
        std::vector<int32_t> positions;
    } cases[] = {
        {0, -100, 10, &kit::Fling::cubicEaseOut, {-27, -49, -66, -78, -88, -94, -97, -99, -100, -100}},
        {37, 250, 4, &kit::Fling::cubicEaseOut, {160, 223, 247, 250}},
        {10, -10, 5, &kit::Fling::linearEasing, {6, 2, -2, -6, -10}},
        {0, 100, 4, &overshoot, {50, 100, 100, 100}},
        {0, 100, 4, &undershoot, {0, 0, 25, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Scene scene;
        Owner owner;
        owner.easing = c.easing;
        ASSERT_TRUE(owner.fling.start(c.from, c.to, c.frames));
        scene.hal.runFrames(c.frames + 5);
        EXPECT_EQ(owner.positions, c.positions);
        EXPECT_FALSE(owner.fling.isRunning());
    }
}

TEST(Fling, RunsOnlyWithAPlaceInTheTimerList) {
    Scene scene;
    Owner owner;
    ASSERT_TRUE(owner.fling.start(0, 100, 10));
    scene.hal.runFrames(3);
    owner.fling.stop();
    scene.hal.runFrames(3);
    EXPECT_EQ(owner.positions.size(), 3u) << "a stopped fling gets no more ticks";

    struct Idle : kit::Drawable {
        void draw(const kit::Graphics&, const kit::Rect&) const override {}
    } others[kit::Application::MAX_TIMER_WIDGETS];
    for (Idle& o : others) ASSERT_TRUE(scene.app.registerTimerWidget(o));
    EXPECT_FALSE(owner.fling.start(0, 100, 10));
    EXPECT_FALSE(owner.fling.isRunning());
    scene.app.clearAllTimerWidgets();
}
