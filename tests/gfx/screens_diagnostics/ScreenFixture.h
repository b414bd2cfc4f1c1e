#pragma once
// The whole application on a headless display, started on one screen as
// `--screen NAME` starts it, with fresh records and a fixed time of day.
// `Goto` is the application's request for the screen under test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/FrontendHeap.h"
#include "wifi/ReplyQueue.h"
#include "app/StartUp.h"
#include "kit/Container.h"
#include "kit/hal/HALHeadless.h"
#include "model/DeviceRecords.h"
#include "model/SimulatedDevice.h"
#include "model/TimeOfDay.h"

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
        previous_source_ = set_time_of_day_source([] { return fixed_now; });
        state = DeviceState{};
        settings = DeviceSettings{};
        device_command = command_none;
        pending_replies().clear();
        register_resources();
        heap_ = std::make_unique<FrontendHeap>();
        hal_.setApplication(heap_->app);
        prepare();
        go();
        frames(2);
    }
    void TearDown() override
    {
        if (HasFailure()) save("failure");
        heap_.reset();
        pending_replies().clear();
        device_command = command_none;
        set_time_of_day_source(previous_source_);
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

    // The drawable called `name` below `root` (depth first), or null.
    static const kit::Drawable* find_in(const kit::Drawable& root, const char* name)
    {
        if (std::strcmp(root.getName(), name) == 0) return &root;
        if (const auto* c = dynamic_cast<const kit::Container*>(&root)) {
            for (const kit::Drawable* child = c->getFirstChild(); child; child = child->getNextSibling()) {
                if (const kit::Drawable* found = find_in(*child, name)) return found;
            }
        }
        return nullptr;
    }

    void save(const std::string& name) const
    {
        const char* dir = std::getenv("QRT9_TEST_ARTIFACTS");
        const std::filesystem::path folder = dir ? dir : "test-artifacts";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string error;
        hal_.saveScreenshot((folder / (test + "_" + name + ".png")).string(), error);
    }

    kit::HALHeadless hal_;
    std::unique_ptr<FrontendHeap> heap_;

private:
    TimeOfDaySource previous_source_ = nullptr;
};

// A wildcard as UTF-8 (the texts shown here are ASCII).
inline std::string utf8_of(const char16_t* t)
{
    std::string out;
    for (; t && *t; ++t) out += char(*t);
    return out;
}
