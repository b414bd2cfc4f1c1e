// A short monkey run over the whole user interface: every screen visited,
// measuring cycles completed, the history erased with "Erase Log", and no
// failure of the run's checks (heap, reply queue, widget tree, history,
// quantities) on any seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "MonkeyHistoryCheck.h"
#include "MonkeyRun.h"
#include "model/SimulatedDevice.h"

namespace {

TEST(MonkeyTest, ShortRunOverEveryScreenHoldsTogether)
{
    MonkeyFigures total;
    for (uint64_t seed : {11u, 12u}) {
        MonkeyOptions options;
        options.seed = seed;
        options.ticks = 10000;
        options.mean_segment_ticks = 1000;
        const MonkeyFigures figures = run_monkey(options);
        EXPECT_TRUE(figures.failures.empty()) << describe_figures(figures);
        EXPECT_EQ(figures.ticks, options.ticks) << "seed " << seed;
        add_figures(total, figures);
    }
    const std::string summary = describe_figures(total);
    std::printf("%s", summary.c_str());

    for (int screen = 0; screen < monkey_screen_count; ++screen) {
        EXPECT_GT(total.ticks_on_screen[screen], 0) << monkey_screen_name(screen) << "\n" << summary;
        EXPECT_GT(total.segment_starts[screen], 0) << monkey_screen_name(screen) << "\n" << summary;
    }
    // Reached by touch while running: the side menu's screens and the two
    // results screens. (Standby has no visible way in; diagnostics and the
    // splash screen need diagnostics mode and come rarely.)
    for (const char* name : {"main", "wrd6", "settings", "limits", "help"}) {
        int screen = 0;
        while (screen < monkey_screen_count && std::string(monkey_screen_name(screen)) != name) ++screen;
        ASSERT_LT(screen, monkey_screen_count) << name;
        EXPECT_GT(total.arrivals[screen], 0) << name << "\n" << summary;
    }
    EXPECT_GT(total.cycles_completed, 0) << summary;
    EXPECT_EQ(total.results_added, total.cycles_completed) << summary;
    // YES to the erase question ran, and the history check took it.
    EXPECT_GT(total.erases, 0) << summary;
    for (int event = 0; event < monkey_event_count; ++event) {
        EXPECT_GT(total.events[event], 0) << monkey_event_name(MonkeyEvent(event));
    }
}

}  // namespace

namespace {

// A seed replays: the same seed gives the same run, event for event.
TEST(MonkeyTest, SeedReplaysTheSameRun)
{
    MonkeyOptions options;
    options.seed = 5;
    options.ticks = 1500;
    options.mean_segment_ticks = 500;
    const MonkeyFigures first = run_monkey(options);
    const MonkeyFigures second = run_monkey(options);
    EXPECT_EQ(first.events, second.events);
    EXPECT_EQ(first.ticks_on_screen, second.ticks_on_screen);
    EXPECT_EQ(first.arrivals, second.arrivals);
    EXPECT_EQ(first.results_added, second.results_added);
    EXPECT_EQ(first.max_reply_queue, second.max_reply_queue);
}

// A broken bound stops the seed with the position that replays it. With no
// room at all for a waiting reply or heap growth, a few seeds of settings
// screen polls and scans break it.
TEST(MonkeyTest, FailureNamesSeedSegmentAndTick)
{
    MonkeyOptions options;
    options.ticks = 3000;
    options.mean_segment_ticks = 600;
    options.heap_growth_limit = 0;
    options.max_reply_queue = 0;
    MonkeyFigures figures;
    for (options.seed = 1; options.seed <= 6 && figures.failures.empty(); ++options.seed) {
        figures = run_monkey(options);
    }
    --options.seed;
    ASSERT_EQ(figures.failures.size(), 1u) << describe_figures(figures);
    const std::string& failure = figures.failures.front();
    const std::string seed = std::to_string(options.seed);
    EXPECT_NE(failure.find("seed " + seed + ", segment "), std::string::npos) << failure;
    EXPECT_NE(failure.find(", tick "), std::string::npos) << failure;
    EXPECT_NE(failure.find("replay: monkey --seed " + seed + " --ticks 3000"), std::string::npos) << failure;
    EXPECT_LT(figures.ticks, options.ticks) << "the seed stops at its first failure";
}

}  // namespace

namespace {

// The history check: growth by a cycle's result, and a shrink only to empty
// in the tick after YES to "Erase Log" (where a cycle ending in the same tick
// may add its result at once).
TEST(MonkeyTest, HistoryShrinksOnlyToEmptyAfterEraseLog)
{
    const struct {
        HistoryStep step;
        const char* fault;  // a part of the fault's line, or null when the step is right
    } cases[] = {
        {{65, 65, false, 0}, nullptr},
        {{65, 66, false, 1}, nullptr},
        {{65, 0, true, 0}, nullptr},
        {{65, 1, true, 1}, nullptr},
        {{0, 0, true, 0}, nullptr},
        {{65, 0, false, 0}, "shrank from 65 to 0 without Erase Log"},
        {{65, 64, false, 1}, "shrank from 65 to 64"},
        {{65, 64, true, 0}, "left the result history at 64"},
        {{65, 65, true, 1}, "left the result history at 65"},
        {{65, 66, false, 0}, "grew from 65 to 66"},
        {{65, 67, false, 1}, "grew from 65 to 67"},
    };
    for (const auto& c : cases) {
        const std::string fault = history_step_fault(c.step);
        const std::string where = std::to_string(c.step.before) + " -> " + std::to_string(c.step.after) +
                                  (c.step.erase_confirmed ? " after YES" : "");
        if (c.fault) {
            EXPECT_NE(fault.find(c.fault), std::string::npos) << where << ": " << fault;
        } else {
            EXPECT_EQ(fault, "") << where;
        }
    }
}

// The tick at which a case below took results away (-1: not yet).
long meddled_at = -1;

// A history that loses results without Erase Log stops the run, whether it
// loses one or all of them. The results go at the first tick from 300 on at
// which the history holds some (the monkey may have erased it before).
TEST(MonkeyTest, HistoryLostWithoutEraseLogFails)
{
    const struct {
        void (*meddle)(long tick);
        const char* fault;
    } cases[] = {
        {[](long tick) {
             if (meddled_at < 0 && tick >= 300 && result_history.size() >= 2) {
                 result_history.pop_back();
                 meddled_at = tick;
             }
         },
         "without Erase Log"},
        {[](long tick) {
             if (meddled_at < 0 && tick >= 300 && result_history.size() >= 2) {
                 result_history.clear();
                 meddled_at = tick;
             }
         },
         "to 0 without Erase Log"},
    };
    for (const auto& c : cases) {
        meddled_at = -1;
        MonkeyOptions options;
        options.seed = 2;
        options.ticks = 3000;
        options.after_tick = c.meddle;
        const MonkeyFigures figures = run_monkey(options);
        ASSERT_GE(meddled_at, 300) << "the history never held results from tick 300 on";
        ASSERT_EQ(figures.failures.size(), 1u) << describe_figures(figures);
        EXPECT_NE(figures.failures.front().find(c.fault), std::string::npos) << figures.failures.front();
        EXPECT_NE(figures.failures.front().find("tick " + std::to_string(meddled_at + 1)), std::string::npos)
            << figures.failures.front();
    }
}

}  // namespace
