#pragma once
// The whole application on a headless display, started on the main screen
// as `--screen main` starts it, with a fixed time of day.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/FrontendHeap.h"
#include "app/ReplyQueue.h"
#include "app/StartUp.h"
#include "kit/hal/HALHeadless.h"
#include "model/DeviceRecords.h"
#include "model/SimulatedDevice.h"
#include "model/TimeOfDay.h"
#include "screens/main/MainPresenter.h"
#include "screens/main/MainView.h"

class MainScreenFixture : public ::testing::Test {
protected:
    static constexpr int32_t fixed_now = 1700000000;

    void SetUp() override
    {
        previous_source_ = set_time_of_day_source([] { return fixed_now; });
        state = DeviceState{};
        settings = DeviceSettings{};
        pending_replies().clear();
        register_resources();
        heap_ = std::make_unique<FrontendHeap>();
        hal_.setApplication(heap_->app);
        heap_->app.goto_main_screen();
        frames(2);
    }
    void TearDown() override
    {
        if (HasFailure()) save("failure");
        heap_.reset();
        pending_replies().clear();
        set_time_of_day_source(previous_source_);
    }

    void frames(long n) { hal_.runFrames(n); }
    void tap(int16_t x, int16_t y) { hal_.tap(x, y); }
    // Taps the middle of a drawable of the current screen.
    void tap(const kit::Drawable& d)
    {
        const kit::Rect r = d.getAbsoluteRect();
        hal_.tap(int16_t(r.x + r.width / 2), int16_t(r.y + r.height / 2));
    }
    // Rebuilds the screen (requested by the screen itself, or here).
    void rebuild()
    {
        heap_->app.goto_main_screen();
        frames(1);
    }

    MainView& view() { return *static_cast<MainView*>(heap_->app.getCurrentScreen()); }
    MainPresenter& presenter() { return *static_cast<MainPresenter*>(heap_->app.getCurrentPresenter()); }
    Model& model() { return heap_->model; }
    FrontendApplication& app() { return heap_->app; }

    void type(const char16_t* text)
    {
        for (; *text; ++text) heap_->app.handleTextInput(*text);
    }
    void enter() { heap_->app.handleEditKey(kit::EditKey::Enter); }

    // The display as a 24-bit colour (RGB565 expanded).
    kit::Color at(int x, int y) const { return kit::colorFrom565(hal_.pixel(x, y)); }
    // Saves the display into the test-artifacts folder.
    void save(const std::string& name) const;
    // The drawable called `name` below `root` (depth first), or null.
    static const kit::Drawable* find(const kit::Drawable& root, const char* name);

    kit::HALHeadless hal_;
    std::unique_ptr<FrontendHeap> heap_;

private:
    TimeOfDaySource previous_source_ = nullptr;
};

std::u16string text_of(const char16_t* t);
// The segments of a multicoloured text joined as UTF-8.
std::string segments_of(const multicolour_text& t);
