// The frame cost of the whole interface: every screen, and every overlay on
// the screen that shows it, each in its busiest state, on the whole
// application on a headless display. Three benchmarks a state:
//  - FullRedraw/<state>: the whole display invalidated and drawn (no tick),
//    with a continuous test running; counters "us", its processor time in
//    microseconds, "frame_share", that time as a share of the 16.7 ms frame,
//    and "x_memset", the time as a multiple of one memset of the 1024 x 600
//    frame buffer measured in the same run (a yardstick that does not
//    depend on how the kit's fill is compiled);
//  - Tick/<state>: one application tick while the simulated instrument
//    measures (a new result every 200 ticks), no drawing; counter "allocs",
//    heap allocations per tick: the run stops with an error when a tick
//    allocates (the result history's room is reserved beforehand, since it
//    is the one record that grows; the replies that the settings screen's
//    status poll queues are dropped outside the timing);
//  - IdleFrame/<state>: one whole frame of the display layer with the
//    instrument idle (input, tick, screen change check, drawing of what was
//    invalidated: usually nothing); counter "budget", its time as a share of
//    the 16.7 ms frame (target 0.01 or less), and "drawn_px", the pixels drawn
//    per frame on average.
// Each run first checks that the state was reached (and, for the tick, that
// it is still shown after the ticks), and stops with an error otherwise.
// The time of day is fixed, so that every run draws the same pixels. With
// the environment variable QRT9_FRAME_SHOTS set to a folder, each full
// redraw also saves the display it drew as <folder>/<state>.png (to compare
// the pixels of two builds).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AllocsCounter.h"
#include "AppRun.h"
#include "FillYardstick.h"
#include "wifi/ReplyQueue.h"
#include "model/DeviceRecords.h"
#include "model/SimulatedDevice.h"
#include "model/TimeOfDay.h"
#include "screens/diagnostics/diagnosticsView.h"
#include "screens/help/help_main_1View.h"
#include "screens/limits/limitsView.h"
#include "screens/main/MainPresenter.h"
#include "screens/main/MainView.h"
#include "screens/settings/SettingsView.h"
#include "screens/splash/SplashView.h"
#include "screens/standby/standbyView.h"
#include "screens/wrd6/WRD6Presenter.h"
#include "screens/wrd6/WRD6View.h"
#include "widgets/CustomKeyboard.h"
#include "texts/TextIds.h"

namespace {

constexpr double frame_budget_ns = 1e9 / 60.0;

// Every part of the side menu shows: charging at full charge, the USB link
// up, diagnostics mode; a printer, the RH sensor and a Wi-Fi module fitted;
// water content shown.
DeviceSettings busy_settings(bool wrd6)
{
    DeviceSettings s{};
    s.hw_options |= hw_printer | hw_rh_sensor | hw_wifi;
    if (wrd6) s.hw_options |= hw_wrd6;
    s.ui_flags |= ui_show_water_content;
    s.display_flags |= display_diagnostics;
    s.test_type = test_online_continuous;
    s.repeat_count = 5;
    s.wait_time_s = 600;
    return s;
}

void busy_indicators()
{
    state.battery_percent = 100;
    state.battery_charging = 1;
    state.usb_state = 4;
    state.pump_status_text = "SAMPLING";
}

// Starts a continuous test and lets two results come in.
void start_measuring(AppRun& run)
{
    result_history.reserve(result_history.size() + (1 << 15));  // room for the results of the ticks run
    device_command = command_stop_test;
    run.hal.runFrames(1);
    device_command = command_start_test;
    run.hal.runFrames(400);
}

// Types into the open keyboard until its text is full.
void fill_keyboard(AppRun& run)
{
    for (int i = 0; i < CustomKeyboard::max_length; ++i) {
        run.hal.queueText(u'W');
        if (i % 32 == 31) run.hal.runFrames(1);
    }
    run.hal.runFrames(1);
}

// The current screen as a V, or null when it is another.
template <class V>
V* on(AppRun& run)
{
    return dynamic_cast<V*>(run.app().getCurrentScreen());
}

// ---- the screens in their busiest states

MainView& main_view(AppRun& run) { return run.view<MainView>(); }
MainPresenter& main_presenter(AppRun& run) { return *static_cast<MainPresenter*>(run.app().getCurrentPresenter()); }

// A stored result picked in the history (panel open), the curve shown,
// every reading and the 11 history rows visible.
void open_main(AppRun& run)
{
    settings.detail_mode = 2;
    run.app().goto_main_screen();
    run.hal.runFrames(3);
    main_presenter(run).showHistoryItem(1);
    run.hal.runFrames(1);
}
// The live results (the keyboard and the test type chooser open there
// only, not over the history), the curve shown.
void open_main_live(AppRun& run)
{
    settings.detail_mode = 2;
    run.app().goto_main_screen();
    run.hal.runFrames(3);
}
bool main_live_reached(AppRun& run)
{
    const MainView* v = on<MainView>(run);
    return v && !run.shown("historyPanel") && v->graph.isVisible();
}

bool main_reached(AppRun& run)
{
    const MainView* v = on<MainView>(run);
    return v && run.shown("historyPanel") && v->graph.isVisible();
}

WRD6View& wrd6_view(AppRun& run) { return run.view<WRD6View>(); }
WRD6Presenter& wrd6_presenter(AppRun& run) { return *static_cast<WRD6Presenter*>(run.app().getCurrentPresenter()); }

void open_wrd6(AppRun& run)
{
    run.app().goto_wrd6_screen();
    run.hal.runFrames(20);
}

SettingsView& settings_view(AppRun& run) { return run.view<SettingsView>(); }

void open_settings(AppRun& run)
{
    run.app().goto_settings_screen();
    run.hal.runFrames(2);
}

limitsView& limits_view(AppRun& run) { return run.view<limitsView>(); }

// Every cell filled.
void open_limits(AppRun& run)
{
    for (std::size_t i = 0; i < settings.code_limits.size(); ++i) settings.code_limits[i] = uint8_t(i % 2 ? 118 : -12);
    for (std::size_t i = 0; i < settings.env_limits.size(); ++i)
        settings.env_limits[i] = int16_t(-2000 + 1000 * int(i));
    run.app().goto_limits_screen();
    run.hal.runFrames(2);
}

// ---- the table of states

struct ShownState {
    const char* name;
    bool wrd6;                 // a WRD6 instrument
    void (*open)(AppRun&);     // goes to the screen and opens what is shown over it
    bool (*reached)(AppRun&);  // whether it is on the display
};

const ShownState states[] = {
    // Out of calibration: the expired notice.
    {"splash", false,
     [](AppRun& r) {
         r.app().goto_splash_screen();
         r.hal.runFrames(50 * 61);
     },
     [](AppRun& r) { return on<SplashView>(r) != nullptr; }},

    {"main", false, open_main, main_reached},
    {"main+keyboard", false,
     [](AppRun& r) {
         open_main_live(r);
         main_presenter(r).labelClicked();
         r.hal.runFrames(1);
         fill_keyboard(r);
     },
     [](AppRun& r) { return main_live_reached(r) && main_view(r).keyboard.isVisible(); }},
    {"main+format_chooser", false,
     [](AppRun& r) {
         open_main(r);
         main_presenter(r).formatTitleClicked();
         r.hal.runFrames(1);
     },
     [](AppRun& r) { return main_reached(r) && main_view(r).formatChooser.isVisible(); }},
    {"main+test_type_chooser", false,
     [](AppRun& r) {
         open_main_live(r);
         main_presenter(r).testTypeClicked();
         r.hal.runFrames(1);
     },
     [](AppRun& r) { return main_live_reached(r) && main_view(r).testTypeChooser.isVisible(); }},
    {"main+yes_no_dialog", false,
     [](AppRun& r) {
         open_main(r);
         main_view(r).start_bottle_confirmation(250.0f);
         r.hal.runFrames(1);
     },
     [](AppRun& r) { return main_reached(r) && main_view(r).yesNoDialog.isVisible(); }},
    {"main+info_dialog", false,
     [](AppRun& r) {
         open_main(r);
         main_view(r).infoDialog.show_text(TextId::bottle_flush_notice);  // the bottle flush notice, the longest
         main_view(r).infoDialog.invalidate();
         r.hal.runFrames(1);
     },
     [](AppRun& r) { return main_reached(r) && main_view(r).infoDialog.isVisible(); }},
    {"main+assert_dialog", false,
     [](AppRun& r) {
         open_main(r);
         main_view(r).assertDialog.show_message("ASSERT pump.c:412 flow below the lower limit for 30 s");
         r.hal.runFrames(1);
     },
     [](AppRun& r) { return main_reached(r) && main_view(r).assertDialog.isVisible(); }},

    {"wrd6", true, open_wrd6, [](AppRun& r) { return on<WRD6View>(r) && r.shown("codePanel"); }},
    {"wrd6+keyboard", true,
     [](AppRun& r) {
         open_wrd6(r);
         wrd6_presenter(r).labelClicked();
         r.hal.runFrames(1);
         fill_keyboard(r);
     },
     [](AppRun& r) { return on<WRD6View>(r) && wrd6_view(r).keyboard.isVisible(); }},
    {"wrd6+format_chooser", true,
     [](AppRun& r) {
         open_wrd6(r);
         wrd6_presenter(r).formatTitleClicked();
         r.hal.runFrames(1);
     },
     [](AppRun& r) { return on<WRD6View>(r) && wrd6_view(r).formatChooser.isVisible(); }},
    {"wrd6+test_type_chooser", true,
     [](AppRun& r) {
         open_wrd6(r);
         wrd6_view(r).testTypeChooser.show(settings.test_type);
         r.hal.runFrames(1);
     },
     [](AppRun& r) { return on<WRD6View>(r) && wrd6_view(r).testTypeChooser.isVisible(); }},
    {"wrd6+yes_no_dialog", true,
     [](AppRun& r) {
         open_wrd6(r);
         wrd6_view(r).start_bottle_confirmation(250.0f);
         r.hal.runFrames(1);
     },
     [](AppRun& r) { return on<WRD6View>(r) && wrd6_view(r).yesNoDialog.isVisible(); }},
    {"wrd6+info_dialog", true,
     [](AppRun& r) {
         open_wrd6(r);
         wrd6_view(r).infoDialog.show(dialog_info::Note::bottle_test);
         r.hal.runFrames(1);
     },
     [](AppRun& r) { return on<WRD6View>(r) && wrd6_view(r).infoDialog.isVisible(); }},
    {"wrd6+assert_dialog", true,
     [](AppRun& r) {
         open_wrd6(r);
         wrd6_view(r).assertDialog.show_message("ASSERT pump.c:412 flow below the lower limit for 30 s");
         r.hal.runFrames(1);
     },
     [](AppRun& r) { return on<WRD6View>(r) && wrd6_view(r).assertDialog.isVisible(); }},

    {"settings", false, open_settings, [](AppRun& r) { return on<SettingsView>(r) && r.shown("wifiButton"); }},
    {"settings+keyboard", false,
     [](AppRun& r) {
         open_settings(r);
         r.tap("waitButton");
         fill_keyboard(r);
     },
     [](AppRun& r) { return on<SettingsView>(r) && settings_view(r).entry_keyboard().isVisible(); }},
    {"settings+format_chooser", false,
     [](AppRun& r) {
         open_settings(r);
         r.tap("resultFormatButton");
     },
     [](AppRun& r) { return on<SettingsView>(r) && settings_view(r).format_chooser().isVisible(); }},
    {"settings+test_type_chooser", false,
     [](AppRun& r) {
         open_settings(r);
         r.tap("testTypeButton");
     },
     [](AppRun& r) { return on<SettingsView>(r) && settings_view(r).test_type_chooser().isVisible(); }},
    {"settings+language_chooser", false,
     [](AppRun& r) {
         open_settings(r);
         r.tap("languageButton");
     },
     [](AppRun& r) { return on<SettingsView>(r) && settings_view(r).language_chooser().isVisible(); }},
    {"settings+yes_no_dialog", false,
     [](AppRun& r) {
         open_settings(r);
         r.tap("eraseLogButton");
     },
     [](AppRun& r) { return on<SettingsView>(r) && settings_view(r).yes_no_dialog().isVisible(); }},
    {"settings+print_panel", false,
     [](AppRun& r) {
         open_settings(r);
         r.tap("printingButton");
     },
     [](AppRun& r) { return on<SettingsView>(r) && settings_view(r).print_panel().isVisible(); }},
    {"settings+date_setter", false,
     [](AppRun& r) {
         open_settings(r);
         r.tap("dateTimeRow");
     },
     [](AppRun& r) { return on<SettingsView>(r) && settings_view(r).date_time_setter().isVisible(); }},
    {"settings+wifi_panel", false,
     [](AppRun& r) {
         open_settings(r);
         r.hal.runFrames(200);  // the simulated module answers the status requests
         r.tap("wifiButton");
     },
     [](AppRun& r) { return on<SettingsView>(r) && settings_view(r).wifi_panel().isVisible(); }},
    // The network chooser listing the scanned networks, the second one picked.
    {"settings+wifi_chooser", false,
     [](AppRun& r) {
         open_settings(r);
         r.hal.runFrames(200);
         r.tap("wifiButton");
         r.tap("networkButton");
         r.hal.runFrames(300);  // the scan's answer
         r.hal.tap(181 + 14 + 300, 43 + 94 + 60 + 30);
         r.hal.runFrames(1);
     },
     [](AppRun& r) {
         if (!on<SettingsView>(r)) return false;
         const wifi_config& panel = settings_view(r).wifi_panel();
         return panel.isVisible() && r.shown("networkChooser") && panel.networks().size() >= 8 &&
                panel.selected_network() == 1;
     }},

    {"limits", false, open_limits, [](AppRun& r) { return on<limitsView>(r) && r.shown("formatTitle"); }},
    {"limits+keyboard", false,
     [](AppRun& r) {
         open_limits(r);
         limits_view(r).open_keyboard(0, 0);
         r.hal.runFrames(1);
         fill_keyboard(r);
     },
     [](AppRun& r) { return on<limitsView>(r) && limits_view(r).entry_keyboard().isVisible(); }},
    {"limits+format_chooser", false,
     [](AppRun& r) {
         open_limits(r);
         limits_view(r).open_format_chooser(settings.reporting_format);
         r.hal.runFrames(1);
     },
     [](AppRun& r) { return on<limitsView>(r) && limits_view(r).format_chooser().isVisible(); }},

    {"diagnostics", true,
     [](AppRun& r) {
         r.app().goto_diagnostics_screen();
         r.hal.runFrames(20);
     },
     [](AppRun& r) { return on<diagnosticsView>(r) && r.shown("pumpButton"); }},
    {"diagnostics+yes_no_dialog", true,
     [](AppRun& r) {
         r.app().goto_diagnostics_screen();
         r.hal.runFrames(20);
         r.view<diagnosticsView>().clear_battery_pressed();
         r.hal.runFrames(1);
     },
     [](AppRun& r) { return on<diagnosticsView>(r) && r.view<diagnosticsView>().yesNoDialog.isVisible(); }},

    {"standby", false,
     [](AppRun& r) {
         r.app().goto_standby_screen();
         r.hal.runFrames(2);
     },
     [](AppRun& r) { return on<standbyView>(r) != nullptr; }},
    {"help", false,
     [](AppRun& r) {
         r.app().goto_help_screen();
         r.hal.runFrames(12);
     },
     [](AppRun& r) { return on<help_main_1View>(r) && r.shown("sideMenu"); }},
};

// The application in `s`, measuring or not.
struct StateRun : AppRun {
    static int32_t fixed_now() { return 1700000000; }

    StateRun(const ShownState& s, bool measuring) : AppRun(busy_settings(s.wrd6))
    {
        set_time_of_day_source(fixed_now);
        hal.runFrames(2);
        busy_indicators();
        if (measuring) start_measuring(*this);
        s.open(*this);
        pending_replies().clear();  // a reply still due would change the state mid-run
    }
};

void full_redraw(benchmark::State& st, const ShownState& s)
{
    StateRun run(s, true);
    if (!s.reached(run)) {
        st.SkipWithError("the state was not reached");
        return;
    }
    const double memset = bench::memset_ns();  // measured once, outside the counts
    const long before = alloc_counter::allocations();
    const double t0 = bench::cpu_ns();
    for (auto _ : st) run.full_redraw();
    const double ns = (bench::cpu_ns() - t0) / double(st.iterations());
    st.counters["us"] = ns / 1000.0;
    st.counters["frame_share"] = ns / frame_budget_ns;
    st.counters["x_memset"] = ns / memset;
    bench::count_allocations(st, before);
    if (const char* folder = std::getenv("QRT9_FRAME_SHOTS")) {
        std::string error;
        if (!run.hal.saveScreenshot(std::string(folder) + "/" + s.name + ".png", error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
    }
}

void tick_measuring(benchmark::State& st, const ShownState& s)
{
    StateRun run(s, true);
    if (!s.reached(run)) {
        st.SkipWithError("the state was not reached");
        return;
    }
    long allocations = 0;
    for (auto _ : st) {
        const long before = alloc_counter::allocations();
        run.app().handleTickEvent();
        allocations += alloc_counter::allocations() - before;
        if (pending_replies().size() > 0) {
            st.PauseTiming();
            pending_replies().clear();
            st.ResumeTiming();
        }
    }
    st.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) {
        st.SkipWithError("a tick allocated memory");
    } else if (!s.reached(run)) {
        st.SkipWithError("the state did not last through the ticks");
    }
}

void idle_frame(benchmark::State& st, const ShownState& s)
{
    StateRun run(s, false);
    run.hal.runFrames(60);  // what opening it invalidated is drawn
    if (!s.reached(run)) {
        st.SkipWithError("the state was not reached");
        return;
    }
    double drawn = 0;
    const double t0 = bench::cpu_ns();
    for (auto _ : st) {
        run.hal.runFrame();
        drawn += double(run.hal.lastDrawnRegion().area());
    }
    const double ns = (bench::cpu_ns() - t0) / double(st.iterations());
    st.counters["budget"] = ns / frame_budget_ns;
    st.counters["drawn_px"] = drawn / double(st.iterations());
}

const bool registered = [] {
    for (const ShownState& s : states) {
        benchmark::RegisterBenchmark((std::string("FullRedraw/") + s.name).c_str(), full_redraw, s)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const ShownState& s : states) {
        // A fixed number of ticks, so that the reserved history is never outgrown.
        benchmark::RegisterBenchmark((std::string("Tick/") + s.name).c_str(), tick_measuring, s)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(20000);
    }
    for (const ShownState& s : states) {
        benchmark::RegisterBenchmark((std::string("IdleFrame/") + s.name).c_str(), idle_frame, s)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
