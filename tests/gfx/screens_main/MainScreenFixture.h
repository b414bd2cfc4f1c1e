#pragma once
// The whole application on a headless display, started on the main screen
// as `--screen main` starts it, with a fixed time of day.
#include <string>

#include "AppFixture.h"
#include "FindNamed.h"
#include "model/SimulatedDevice.h"
#include "screens/main/MainPresenter.h"
#include "screens/main/MainView.h"

class MainScreenFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        heap_->app.goto_main_screen();
        frames(2);
    }
    void TearDown() override
    {
        if (HasFailure()) save("failure");
        AppFixture::TearDown();
    }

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
    static const kit::Drawable* find(const kit::Drawable& root, const char* name) { return find_named(root, name); }
};

std::u16string text_of(const char16_t* t);
// The segments of a multicoloured text joined as UTF-8.
std::string segments_of(const multicolour_text& t);
