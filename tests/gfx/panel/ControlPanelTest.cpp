// The control panel driven on its own surface, headless: its controls set
// the simulated instrument through the quantity table, the instrument's
// screen follows, and the panel never shows up in the instrument's display.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "kit/PngFile.h"
#include "kit/TreeDump.h"
#include "model/SimulatedDevice.h"
#include "panel/ControlPanel.h"
#include "panel/ControlTable.h"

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

    void apply(QuantityId id, const char* value)
    {
        QuantitySetting setting;
        std::string error;
        ASSERT_TRUE(parse_quantity(instrument_quantities()[size_t(id)].name, value, setting, error)) << error;
        apply_quantity(setting);
    }

    // Every row against the quantity read back now, as the window's frame
    // shows the panel (refresh).
    void expect_rows_follow(const char* when)
    {
        panel_->refresh();
        const int64_t clock = read_quantity(QuantityId::clock).number;
        for (const QuantityInfo& q : instrument_quantities()) {
            const QuantitySetting read = read_quantity(q.id);
            const std::string text(quantity_text(read).view());
            const bool number = read.choice < 0;
            EXPECT_EQ(panel_->valueText(q.id), number && *q.unit ? text + " " + q.unit : text) << q.name << " " << when;
            const QuantityControls c = quantity_controls(q);
            if (c.toggle) {
                EXPECT_EQ(panel_->toggleState(q.id), read.choice == 1) << q.name << " " << when;
                EXPECT_EQ(panel_->toggleText(q.id), q.choices[size_t(read.choice)]) << q.name << " " << when;
            }
            if (c.chooser) {
                EXPECT_EQ(panel_->highlightedChoice(q.id), read.choice) << q.name << " " << when;
            }
            if (c.slider && number) {
                int64_t at = read.number;
                if (q.form == QuantityForm::date) at = (read.number - clock + 43200) / 86400;
                EXPECT_EQ(panel_->sliderValue(q.id), std::clamp<int64_t>(at, c.min, c.max)) << q.name << " " << when;
            }
        }
    }

    // The panel's picture in the test artifacts folder, for a look.
    void save_panel(const std::string& name)
    {
        panel_->refresh();
        const char* dir = std::getenv("QRT9_TEST_ARTIFACTS");
        const std::filesystem::path folder = dir ? dir : "test-artifacts";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::string error;
        EXPECT_TRUE(kit::saveScreenshot(panel_->surface(), (folder / (name + ".png")).string(), error)) << error;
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
    EXPECT_EQ(panel_->valueText(QuantityId::temperature), "150 C");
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

// Toggles flip between their two choices and say which is in force; each
// choice of a several-way quantity has a box of its own, so the first tap
// chooses what it says (also a choice that is in force already).
TEST_F(ControlPanelTest, TogglesAndChoicesSetWhatTheySay)
{
    const struct {
        QuantityId id;
        std::vector<std::string> values;  // after each tap of the toggle
    } toggles[] = {
        {QuantityId::charging, {"on", "off", "on"}},
        {QuantityId::pressure_switch, {"open", "closed"}},
        {QuantityId::pace, {"real", "demo"}},
    };
    for (const auto& c : toggles) {
        const kit::Rect control = panel_->toggleArea(c.id);
        ASSERT_FALSE(control.isEmpty()) << int(c.id);
        for (const std::string& value : c.values) {
            tap(control);
            EXPECT_EQ(quantity_value(c.id).view(), value) << int(c.id);
            EXPECT_EQ(panel_->valueText(c.id), value) << int(c.id);
            EXPECT_EQ(panel_->toggleText(c.id), value) << int(c.id);
        }
    }
    const struct {
        QuantityId id;
        std::vector<int> taps;  // the choices tapped, in order
    } choosers[] = {
        {QuantityId::fluid, {2, 0, 3, 1}},  // the first tap takes "typical" (the sequence is in force)
        {QuantityId::wifi_link, {2, 0, 3, 3, 1}},
        {QuantityId::calibration_due, {0}},
    };
    for (const auto& c : choosers) {
        const QuantityInfo& q = instrument_quantities()[size_t(c.id)];
        for (size_t k = 0; k < q.choices.size(); ++k) {
            EXPECT_FALSE(panel_->choiceArea(c.id, int(k)).isEmpty()) << q.name << " shows no box for " << q.choices[k];
        }
        for (int k : c.taps) {
            tap(panel_->choiceArea(c.id, k));
            EXPECT_EQ(quantity_value(c.id).view(), q.choices[size_t(k)]) << q.name;
            EXPECT_EQ(panel_->valueText(c.id), q.choices[size_t(k)]) << q.name;
            EXPECT_EQ(panel_->highlightedChoice(c.id), k) << q.name;
        }
    }
    EXPECT_TRUE(panel_->lastError().empty()) << panel_->lastError();
}

// Every row shows the value read back from the instrument, in its text and
// in its control, from the start, after values are set from outside (as
// --set and a script's set do), and while the simulation moves them on.
TEST_F(ControlPanelTest, EveryRowFollowsTheValueReadBack)
{
    expect_rows_follow("at the start");
    // The screen shows the seeded sample's temperature, so does the panel.
    EXPECT_NE(panel_->valueText(QuantityId::temperature), "0 C");
    EXPECT_NE(panel_->sliderValue(QuantityId::temperature), 0);

    for (const char* assignment :
         {"time_factor=60", "temperature=52", "water=12.5", "fluid=dirty", "wifi_link=got-ip", "pressure_switch=open",
          "calibration_due=+30", "pace=real", "battery=80", "timezone=5.5", "usb=3", "printer=off"}) {
        QuantitySetting setting;
        std::string error;
        ASSERT_TRUE(parse_assignment(assignment, setting, error)) << error;
        apply_quantity(setting);
    }
    frames(1);
    expect_rows_follow("after the values were set");
    EXPECT_EQ(panel_->valueText(QuantityId::time_factor), "60 x");
    EXPECT_EQ(panel_->sliderValue(QuantityId::time_factor), 60);
    EXPECT_EQ(panel_->sliderValue(QuantityId::calibration_due), 30);
    EXPECT_EQ(panel_->toggleText(QuantityId::pace), "real");

    // Ten seconds of a running test at 60 times the pace: the battery drains,
    // the clock runs on, the sequence's fluid comes back with its readings.
    apply(QuantityId::fluid, "sequence");
    apply(QuantityId::pressure_switch, "closed");
    device_command = command_start_test;
    const std::string battery_before = panel_->valueText(QuantityId::battery);
    const std::string clock_before = panel_->valueText(QuantityId::clock);
    frames(500);
    expect_rows_follow("after ten seconds");
    EXPECT_NE(panel_->valueText(QuantityId::battery), battery_before);
    EXPECT_NE(panel_->valueText(QuantityId::clock), clock_before);
    save_panel("control-panel-following");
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

    // A touch on the panel goes to the panel alone (the printer is fitted:
    // the toggle takes it out).
    tap(panel_->toggleArea(QuantityId::printer));
    EXPECT_EQ(panel_->valueText(QuantityId::printer), "off");
    const std::string dump = tree();
    for (const QuantityInfo& q : instrument_quantities()) {
        EXPECT_EQ(dump.find(std::string("\"name\":\"") + q.name + "\""), std::string::npos) << q.name;
    }
    EXPECT_EQ(dump.find("time factor (x)"), std::string::npos);
}

}  // namespace
