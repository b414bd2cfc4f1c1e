#pragma once
// The whole application on a headless display (AppRun), started on one
// screen as `--screen NAME` starts it, with a fixed time of day.
// `Goto` is the application's request for the screen under test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AppRun.h"
#include "FindNamed.h"
#include "SaveDisplay.h"
#include "model/SimulatedDevice.h"

template <class View, class Presenter>
class ScreenFixture : public ::testing::Test {
protected:
    static constexpr int32_t fixed_now = 1700000000;

    // Settings the screen starts with (the variant, for instance), set
    // after the device's start-up.
    virtual void prepare() {}
    virtual void go() = 0;

    void SetUp() override
    {
        prepare();
        go();
        frames(2);
    }
    void TearDown() override
    {
        if (HasFailure()) save("failure");
        run_.end();
    }

    void frames(long n) { hal_.runFrames(n); }
    // Taps the middle of a drawable of the current screen.
    void tap(const kit::Drawable& d)
    {
        const kit::Rect r = d.getAbsoluteRect();
        hal_.tap(int16_t(r.x + r.width / 2), int16_t(r.y + r.height / 2));
    }

    View& view() { return *static_cast<View*>(heap_->app.getCurrentScreen()); }
    Presenter& presenter() { return *static_cast<Presenter*>(heap_->app.getCurrentPresenter()); }
    Model& model() { return heap_->model; }
    FrontendApplication& app() { return heap_->app; }
    bool on_this_screen() { return dynamic_cast<View*>(heap_->app.getCurrentScreen()) != nullptr; }

    // The display as a 24-bit colour (RGB565 expanded).
    kit::Color at(int x, int y) const { return kit::colorFrom565(hal_.pixel(x, y)); }
    // True when some pixel of `area` (absolute) shows `colour`.
    bool shows(kit::Rect area, kit::Color colour) const
    {
        const kit::Color wanted = kit::colorFrom565(colour.to565());
        for (int y = area.y; y < area.y + area.height; ++y) {
            for (int x = area.x; x < area.x + area.width; ++x) {
                if (at(x, y) == wanted) return true;
            }
        }
        return false;
    }

    void save(const std::string& name) const
    {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        save_display(hal_, test + "_" + name);
    }

    AppRun run_{AppStart{.clock = [] { return fixed_now; }}};
    // The run's display and heap, under the names the tests use.
    kit::HALHeadless& hal_ = run_.hal;
    std::unique_ptr<FrontendHeap>& heap_ = run_.heap;
};

// A wildcard as UTF-8 (the texts shown here are ASCII).
inline std::string utf8_of(const char16_t* t)
{
    std::string out;
    for (; t && *t; ++t) out += char(*t);
    return out;
}
