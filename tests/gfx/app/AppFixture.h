#pragma once
// The whole application on a headless display, started as the program
// starts it (AppRun), with a fixed time of day.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppRun.h"

class AppFixture : public ::testing::Test {
protected:
    static constexpr int32_t fixed_now = 1700000000;

    void TearDown() override { run_.end(); }

    FrontendApplication& app() { return run_.app(); }
    Model& model() { return run_.model(); }
    void frames(long n) { hal_.runFrames(n); }

    // The drawable named `name` on the current screen, or null.
    const kit::Drawable* find(const char* name) const { return run_.find(name); }

    AppRun run_{AppStart{.clock = [] { return fixed_now; }}};
    // The run's display and heap, under the names the tests use.
    kit::HALHeadless& hal_ = run_.hal;
    std::unique_ptr<FrontendHeap>& heap_ = run_.heap;
};

// Screens that write down their lives (g_life) and what their presenter
// hears (g_heard), for checking the order of a screen change and the tick.
inline std::vector<std::string> g_life;
inline std::vector<std::string> g_heard;

template <char N>
class TestPresenter;

template <char N>
class TestView : public kit::View<TestPresenter<N>> {
public:
    TestView() { g_life.push_back(std::string("construct view ") + N); }
    ~TestView() override { g_life.push_back(std::string("destroy view ") + N); }
    void setupScreen() override
    {
        const bool bound = this->presenter_ != nullptr &&
                           Model::instance()->listener() == static_cast<ModelListener*>(this->presenter_);
        g_life.push_back(std::string("setup ") + N + (bound ? " bound" : " unbound"));
    }
    void tearDownScreen() override { g_life.push_back(std::string("teardown view ") + N); }
    // Key 1: four requests within one event.
    void handleKeyEvent(uint8_t key) override
    {
        if (key != 1) return;
        FrontendApplication& app = *FrontendApplication::instance();
        app.goto_diagnostics_screen();
        app.goto_settings_screen();
        app.goto_help_screen();
        app.goto_standby_screen();
    }
};

template <char N>
class TestPresenter : public kit::Presenter, public ModelListener {
public:
    explicit TestPresenter(TestView<N>&) { g_life.push_back(std::string("construct presenter ") + N); }
    ~TestPresenter() override { g_life.push_back(std::string("destroy presenter ") + N); }
    void activate() override
    {
        const bool bound = model != nullptr && model->listener() == this;
        g_life.push_back(std::string("activate ") + N + (bound ? " bound" : " unbound"));
    }
    void deactivate() override { g_life.push_back(std::string("deactivate ") + N); }

    void notify_tick() override { heard("tick"); }
    void notify_flush_time_changed() override { heard("flush time"); }
    void notify_signal_values(bool) override { heard("signal values"); }
    void notify_animation_tick() override { heard("animation tick"); }
    // Changes a setting that the Model checks earlier in the same tick.
    void notify_clock_changed() override
    {
        heard("clock");
        settings.flush_time_s += 1;
    }

private:
    static void heard(const char* what) { g_heard.push_back(std::string(what) + " " + N); }
};
