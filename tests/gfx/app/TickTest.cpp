// The application tick: the counter and the device clock, the deferred
// replies, the per-tick calls and the copy step.
#include <utility>

#include "AppFixture.h"
#include "model/SimulatedDevice.h"
#include "wifi/ReplyQueue.h"

namespace {

using Strings = std::vector<std::string>;

class TickTest : public AppFixture {
protected:
    // Shows the test screen 'A' (after the splash screen of the first frame).
    void show_test_screen()
    {
        frames(1);
        app().request_screen<TestView<'A'>, TestPresenter<'A'>>();
        frames(1);
        g_life.clear();
        g_heard.clear();
    }
};

TEST_F(TickTest, CounterGrowsBy20AndTheClockBy1EveryFiftyTicks)
{
    const int32_t clock0 = state.clock;
    frames(49);
    EXPECT_EQ(app().milliseconds(), 980);
    EXPECT_EQ(state.clock, clock0);
    frames(1);
    EXPECT_EQ(application_milliseconds(), 1000);
    EXPECT_EQ(state.clock, clock0 + 1);
    frames(50);
    EXPECT_EQ(state.clock, clock0 + 2);
    EXPECT_EQ(model().previous_state().clock, clock0 + 2);
}

std::vector<std::pair<uintptr_t, int32_t>> g_deliveries;

int record_delivery(const char* text, int32_t length, uintptr_t context)
{
    EXPECT_EQ(std::string(text, size_t(length)), "{\"id\":" + std::to_string(context) + "}");
    g_deliveries.emplace_back(context, application_milliseconds());
    return 0;
}

TEST_F(TickTest, TenQueuedRepliesArriveFiftyOneTicksApartInOrder)
{
    static const char* const replies[] = {"{\"id\":0}", "{\"id\":1}", "{\"id\":2}", "{\"id\":3}", "{\"id\":4}",
                                          "{\"id\":5}", "{\"id\":6}", "{\"id\":7}", "{\"id\":8}", "{\"id\":9}"};
    g_deliveries.clear();
    for (uintptr_t i = 0; i < 10; ++i) queue_reply(record_delivery, replies[i], i);
    frames(51);
    EXPECT_TRUE(g_deliveries.empty()) << "the first delivery needs more than 1000 ms";
    frames(10 * 51);
    ASSERT_EQ(g_deliveries.size(), 10u);
    for (uintptr_t i = 0; i < 10; ++i) {
        EXPECT_EQ(g_deliveries[i].first, i);
        EXPECT_EQ(g_deliveries[i].second, int32_t(1020 * (i + 1))) << "reply " << i;
    }
    EXPECT_EQ(pending_replies().size(), 0u);
}

TEST_F(TickTest, ReplyQueuedAfterAnEmptyCheckWaitsForTheNextOne)
{
    g_deliveries.clear();
    frames(52);  // an empty check at 1020 ms renews the check time
    queue_reply(record_delivery, "{\"id\":7}", 7);
    frames(50);
    EXPECT_TRUE(g_deliveries.empty());
    frames(1);
    ASSERT_EQ(g_deliveries.size(), 1u);
    EXPECT_EQ(g_deliveries[0].second, 2040);
}

TEST_F(TickTest, ActivePresenterHearsTickAndAnimationTickEveryTickBeforeTheChecks)
{
    show_test_screen();
    frames(3);
    const Strings one_tick = {"tick A", "animation tick A", "signal values A"};
    Strings expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), one_tick.begin(), one_tick.end());
    EXPECT_EQ(g_heard, expected);
}

TEST_F(TickTest, SettingChangedByTheListenerDuringTheTickIsNotRaisedAgain)
{
    show_test_screen();
    const int32_t flush_before = settings.flush_time_s;
    frames(100);  // the clock changes twice
    EXPECT_EQ(settings.flush_time_s, flush_before + 2);
    int clock_calls = 0;
    for (const auto& h : g_heard) {
        EXPECT_NE(h, "flush time A");
        clock_calls += h == "clock A";
    }
    EXPECT_EQ(clock_calls, 2);
}

TEST_F(TickTest, SimulatedDeviceRunsInsideTheTick)
{
    frames(1);
    device_command = command_start_test;
    frames(1);
    EXPECT_EQ(device_command, command_none);
    EXPECT_EQ(state.activity, activity_sampling);
    EXPECT_EQ(model().previous_state().activity, activity_sampling);
}

// The brightness setting reaches the display layer's backlight: once at the
// first tick, then at each change, and the frame buffer keeps its colours.
TEST_F(TickTest, BrightnessGoesToTheBacklightWhenItChanges)
{
    std::vector<int> sent;
    app().set_backlight_output([&](int percent) {
        sent.push_back(percent);
        hal_.setBacklight(percent);
    });
    settings.brightness_percent = 60;
    frames(3);
    EXPECT_EQ(sent, std::vector<int>{60});
    const uint16_t pixel = hal_.pixel(500, 300);
    settings.brightness_percent = 30;
    frames(3);
    settings.brightness_percent = 100;
    frames(1);
    EXPECT_EQ(sent, (std::vector<int>{60, 30, 100}));
    EXPECT_EQ(hal_.getBacklight(), 100);
    settings.brightness_percent = 30;
    frames(1);
    EXPECT_EQ(hal_.getBacklight(), 30);
    app().invalidate();  // the whole display drawn again at the dimmest light
    frames(1);
    EXPECT_EQ(hal_.pixel(500, 300), pixel);
    // The display layer keeps its level within 0..100.
    hal_.setBacklight(130);
    EXPECT_EQ(hal_.getBacklight(), 100);
    hal_.setBacklight(-5);
    EXPECT_EQ(hal_.getBacklight(), 0);
}

}  // namespace
