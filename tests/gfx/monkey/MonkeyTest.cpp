// A short monkey run over the whole user interface: every screen visited,
// measuring cycles completed, and no failure of the run's checks (heap,
// reply queue, widget tree, history) on any seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "MonkeyRun.h"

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
