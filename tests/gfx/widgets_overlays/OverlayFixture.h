#pragma once
// The whole application on a headless display (AppRun) with the splash
// screen as the screen behind: a test adds a widget behind ("behind", a
// button over the whole display) and the overlay under test on top of it,
// touches the display at the layout's coordinates and runs frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AppRun.h"
#include "FindNamed.h"
#include "SaveDisplay.h"
#include "kit/Callback.h"
#include "kit/Color.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ClickListener.h"
#include "texts/Texts.h"

class OverlayFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        hal_.runFrames(1);
        // Invisible to the eye (alpha 0) but shown and touchable: it takes
        // every touch that the overlay lets through.
        behind_.setPosition(0, 0, 1024, 600);
        behind_.setAlpha(0);
        behind_.setClickAction(behindClicked_);
    }
    void TearDown() override
    {
        if (overlay_) root().remove(*overlay_);
        root().remove(behind_);
        run_.end();
        texts::set_language(0);
    }

    kit::Container& root() { return heap_->app.getCurrentScreen()->getRootContainer(); }

    // Puts a touch target over the whole display behind `overlay`, then the overlay on top.
    void place(kit::Drawable& overlay)
    {
        root().add(behind_);
        root().add(overlay);
        overlay_ = &overlay;
        root().invalidate();
        hal_.runFrames(1);
    }

    // Paints the widget behind in `colour` over the whole display.
    void paint_behind(kit::Color colour)
    {
        behind_.setColor(colour);
        behind_.setAlpha(255);
        behind_.invalidate();
    }

    void tap(int x, int y) { hal_.tap(int16_t(x), int16_t(y)); }
    int behind_presses() const { return behindPresses_; }

    kit::Color pixel(int x, int y) const { return kit::colorFrom565(hal_.pixel(x, y)); }

    // Saves the display under the test-artifacts folder as `name`.png.
    void save(const std::string& name) const { save_display(hal_, name); }

    AppRun run_;
    // The run's display and heap, under the names the tests use.
    kit::HALHeadless& hal_ = run_.hal;
    std::unique_ptr<FrontendHeap>& heap_ = run_.heap;

private:
    void onBehind(const kit::Box&, const kit::ClickEvent& e)
    {
        if (e.getType() == kit::ClickEvent::PRESSED) ++behindPresses_;
    }

    kit::ClickListener<kit::Box> behind_;
    kit::Callback<OverlayFixture, const kit::Box&, const kit::ClickEvent&> behindClicked_{this,
                                                                                          &OverlayFixture::onBehind};
    kit::Drawable* overlay_ = nullptr;
    int behindPresses_ = 0;
};
