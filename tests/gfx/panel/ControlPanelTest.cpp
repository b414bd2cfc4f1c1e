// The control panel driven on its own surface, headless: its controls set
// the simulated instrument through the quantity table, the instrument's
// screen follows, and the panel never shows up in the instrument's display.
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "kit/TreeDump.h"
#include "panel/ControlPanel.h"

namespace {

class ControlPanelTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        heap_->app.goto_main_screen();
        frames(2);
        panel_ = std::make_unique<ControlPanel>();  // after the bitmaps are known
    }

    std::string tree() const
    {
        std::ostringstream out;
        kit::dumpTree(*heap_->app.getCurrentScreen(), out);
        return out.str();
    }

    // The text of the first widget named `name` in the tree dump.
    std::string shown(const char* name) const
    {
        const std::string dump = tree();
        const size_t at = dump.find(std::string("\"name\":\"") + name + "\"");
        if (at == std::string::npos) return "(none)";
        const size_t text = dump.find("\"text\":\"", at);
        const size_t end = dump.find('"', text + 8);
        return dump.substr(text + 8, end - text - 8);
    }

    void tap(kit::Rect r, int dx = 0)
    {
        const int16_t x = int16_t(r.x + r.width / 2 + dx), y = int16_t(r.y + r.height / 2);
        panel_->touchDown(x, y);
        panel_->touchUp(x, y);
        frames(2);
    }

    std::unique_ptr<ControlPanel> panel_;
};

// Sliders: a press at a place of the track, and a drag that leaves the track
// at either end, which stops at the range's end rather than going past it.
TEST_F(ControlPanelTest, SlidersSetTheQuantityAndTheScreenShowsIt)
{
    const kit::Rect slider = panel_->sliderArea(QuantityId::temperature);
    ASSERT_FALSE(slider.isEmpty());
    const int16_t y = int16_t(slider.y + slider.height / 2);

    panel_->touchDown(int16_t(slider.x + slider.width / 2), y);
    for (int x = slider.x + slider.width / 2; x <= slider.x + slider.width + 200; x += 20)
        panel_->touchMove(int16_t(x), y);
    panel_->touchUp(int16_t(slider.x + slider.width + 200), y);
    frames(2);
    EXPECT_EQ(state.temperature_x100, 15000);
    EXPECT_EQ(panel_->valueText(QuantityId::temperature), "150.00 C");
    EXPECT_EQ(shown("temperatureText"), "150 ºC");

    panel_->touchDown(int16_t(slider.x + 10), y);
    for (int x = slider.x + 10; x >= slider.x - 200; x -= 20) panel_->touchMove(int16_t(x), y);
    panel_->touchUp(int16_t(slider.x - 200), y);
    frames(2);
    EXPECT_EQ(state.temperature_x100, -4000);
    EXPECT_EQ(shown("temperatureText"), "-40 ºC");
    EXPECT_TRUE(panel_->lastError().empty()) << panel_->lastError();

    const kit::Rect water = panel_->sliderArea(QuantityId::water);
    tap(water, water.width / 4);  // three quarters along 0..100 %RH
    const std::string rh = shown("humidityText");
    EXPECT_TRUE(rh == "74 %RH" || rh == "75 %RH") << rh;
}

// Toggles flip between the two choices; choosers step through their names.
TEST_F(ControlPanelTest, TogglesAndChoosersStepThroughTheChoicesOfTheTable)
{
    const struct {
        QuantityId id;
        bool toggle;
        std::vector<std::string> values;  // after each tap
    } cases[] = {
        {QuantityId::charging, true, {"on", "off", "on"}},
        {QuantityId::pressure_switch, true, {"closed", "open"}},
        {QuantityId::wifi_link, false, {"disconnected", "connected", "got-ip", "connecting", "disconnected"}},
        {QuantityId::fluid, false, {"sequence", "clean", "typical", "dirty", "sequence"}},
    };
    for (const auto& c : cases) {
        const kit::Rect control = c.toggle ? panel_->toggleArea(c.id) : panel_->chooserArea(c.id);
        ASSERT_FALSE(control.isEmpty()) << int(c.id);
        for (const std::string& value : c.values) {
            tap(control);
            EXPECT_EQ(panel_->valueText(c.id), value) << int(c.id);
        }
    }
    EXPECT_TRUE(panel_->lastError().empty()) << panel_->lastError();
}

// The panel draws into its own surface and takes its own touches: the
// instrument's frame buffer and widget tree stay without it.
TEST_F(ControlPanelTest, ThePanelIsNeverPartOfTheInstrumentsDisplay)
{
    frames(1);
    const kit::FrameBuffer& fb = hal_.frameBuffer();
    const std::vector<uint16_t> before(fb.pixels(), fb.pixels() + size_t(fb.width()) * fb.height());
    ASSERT_TRUE(panel_->refresh());  // the first drawing of the whole panel
    frames(1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), fb.pixels()));
    EXPECT_NE(panel_->surface().pixels(), fb.pixels());

    // A touch on the panel goes to the panel alone.
    tap(panel_->toggleArea(QuantityId::printer));
    EXPECT_EQ(panel_->valueText(QuantityId::printer), "on");
    const std::string dump = tree();
    for (const QuantityInfo& q : instrument_quantities()) {
        EXPECT_EQ(dump.find(std::string("\"name\":\"") + q.name + "\""), std::string::npos) << q.name;
    }
    EXPECT_EQ(dump.find("time factor (x)"), std::string::npos);
}

}  // namespace
