// The settings screen driven through the whole application: buttons tapped
// at the layout's coordinates, entries typed on the screen's keyboard,
// sliders pressed where their knob stands for a value, and the choosers,
// the variant layouts and the Wi-Fi status poll seen from this screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/FrontendApplication.h"
#include "codes/TimeText.h"
#include "kit/widgets/ScrollList.h"
#include "kit/widgets/Slider.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/ToggleButton.h"
#include "screens/diagnostics/diagnosticsView.h"
#include "screens/settings/SettingsPresenter.h"
#include "screens/settings/SettingsView.h"
#include "screens/wrd6/WRD6View.h"
#include "texts/Texts.h"
#include "model/SimulatedDevice.h"
#include "wifi/SimulatedWifiModule.h"
#include "wifi/WifiModule.h"
#include "wifi/WifiModuleStatus.h"
#include "texts/TextIds.h"

namespace {

// Widens char by char, which is right for the ASCII texts of the tables below. `s` must not be
// null, so a table entry that may be null is checked before the call.
std::u16string u16(const char* s) { return std::u16string(s, s + std::char_traits<char>::length(s)); }

// Drives the screen by widget names, touches and queued keys. The helpers run the frames in which
// the application takes such input and the screen follows, so a test can check the settings and
// texts straight after a call.
class SettingsScreenTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The language is global to the program and outlives a test. It is set to 0 here and again
        // in TearDown, so a test that switches it does not change the texts of the next one.
        texts::set_language(0);
        frames(1);
    }
    void TearDown() override
    {
        texts::set_language(0);
        AppFixture::TearDown();
    }

    // Known settings, then the settings screen.
    void open(int32_t test_type, uint32_t hw_options = hw_rh_sensor | hw_printer | hw_wifi, uint32_t ui_flags = 0)
    {
        // The settings are written before the screen is entered because entry adjusts them: a
        // value off its slider's steps is moved to a step unless it is marked as typed. Fields not
        // listed here, such as print_options or the calibration date, keep what the test gave
        // them.
        settings.test_type = test_type;
        settings.hw_options = hw_options;
        settings.ui_flags = ui_flags;
        settings.sample_volume_ml = 100;
        settings.flush_time_s = 120;
        settings.wait_time_s = 1800;
        settings.repeat_count = 30;
        settings.confirmations = 10;
        settings.bottle_size_ml = 500;
        settings.display_flags = 0;
        settings.language = 0;
        app().goto_settings_screen();
        frames(2);
        // Also backs the unchecked cast in view(). A failed assertion leaves open() only, not the
        // test that called it.
        ASSERT_NE(dynamic_cast<SettingsView*>(app().getCurrentScreen()), nullptr);
    }

    // Valid only while the settings screen is the current one. After leaving or rebuilding the
    // screen, a reference taken earlier must not be used; call view() again.
    SettingsView& view() { return static_cast<SettingsView&>(*app().getCurrentScreen()); }

    const kit::Drawable& named(const char* name)
    {
        const kit::Drawable* d = find(name);
        EXPECT_NE(d, nullptr) << name;
        // A missing name is recorded as a failure and an empty box handed back, so callers need no
        // null check. The box is static because a reference to it is returned.
        static kit::Box none;
        return d ? *d : none;
    }
    template <class T>
    const T& widget(const char* name)
    {
        // The cast is to a reference, so a widget of another type throws std::bad_cast, which
        // GoogleTest reports as a failure of the running test.
        return dynamic_cast<const T&>(named(name));
    }
    // Visible on the screen: itself and every parent.
    bool shown(const char* name)
    {
        // A row inside a hidden group still reports itself visible, so the whole chain of parents
        // is checked.
        for (const kit::Drawable* d = &named(name); d; d = d->getParent()) {
            if (!d->isVisible()) return false;
        }
        return true;
    }
    void tap(const char* name)
    {
        // Presses the middle of the widget's place on the display, not the widget itself. Whatever
        // lies on top there gets the touch, so open panels and dialogs have to be closed first.
        const kit::Rect r = named(name).getAbsoluteRect();
        hal_.tap(int16_t(r.x + r.width / 2), int16_t(r.y + r.height / 2));
        frames(1);
    }
    // Replaces what the keyboard holds by `text` and presses Enter, as on
    // the PC's keyboard that the on-screen keyboard takes while it is shown.
    void type(const std::u16string& text)
    {
        // The keyboard may open with the present value in its buffer. It is emptied by one
        // Backspace per frame until the position is 0; otherwise the new text would be appended to
        // the old.
        while (view().entry_keyboard().buffer_position() > 0) {
            hal_.queueEditKey(kit::EditKey::Backspace);
            frames(1);
        }
        for (char16_t c : text) {
            hal_.queueText(c);
            frames(1);
        }
        // Enter closes the keyboard and hands the text over to the screen, so the entry keyboard
        // must be showing when type() is called.
        hal_.queueEditKey(kit::EditKey::Enter);
        frames(1);
    }
    std::u16string wildcard(const char* name)
    {
        const kit::Unicode* w = widget<kit::TextAreaWithOneWildcard>(name).getWildcard();
        return w ? std::u16string(w) : std::u16string();
    }
    // Presses the slider where its value is `raw` and lets go.
    void press_slider(const char* name, int raw)
    {
        const auto& s = widget<kit::Slider>(name);
        const kit::Rect r = s.getAbsoluteRect();
        int16_t x = -1;
        // Searches for the pixel instead of calculating it: the first column whose valueAt is
        // `raw`. A slider with more values than pixels has no column for some of them, and the
        // assertion below then names the value. valueAt takes a position inside the slider, the
        // press one on the display.
        for (int16_t i = 0; i < r.width && x < 0; ++i) {
            if (s.valueAt(i, 0) == raw) x = i;
        }
        ASSERT_GE(x, 0) << name << " cannot show " << raw;
        hal_.press(int16_t(r.x + x), int16_t(r.y + r.height / 2));
        hal_.release();
        frames(1);
    }
};

// One entry on the keyboard. The member pointer lets a single loop check different settings;
// `stored` is the number after clamping and `shown` its text, which can be in another unit, such
// as 150 s shown as 2m.
struct EntryCase {
    int32_t test_type;
    const char* button;
    const char* typed;
    int32_t DeviceSettings::*field;
    int32_t stored;
    const char* value;  // the row's value text
    const char* shown;
    uint32_t typed_bit;
};

TEST_F(SettingsScreenTest, TypedValuesAreReadAsDigitsClampedStoredAndShown)
{
    // Digits are read up to the first other character, then clamped. "7x9" reads as 7 and is
    // raised to 25, where 79 would have been kept; "60ml" gives 60. 4294967306 is 2^32 + 10: cut
    // to 32 bits it would be 10 and end at 25, but it must end at the upper limit of 100. The
    // lowest flush time depends on the test type: 30 s for type 0 and 0 for type 1.
    const std::vector<EntryCase> cases = {
        {0, "sampleButton", "12", &DeviceSettings::sample_volume_ml, 25, "sampleValue", "25ml", ui_sample_volume_typed},
        {0, "sampleButton", "250", &DeviceSettings::sample_volume_ml, 100, "sampleValue", "100ml",
         ui_sample_volume_typed},
        {0, "sampleButton", "-5", &DeviceSettings::sample_volume_ml, 25, "sampleValue", "25ml", ui_sample_volume_typed},
        {0, "sampleButton", "40", &DeviceSettings::sample_volume_ml, 40, "sampleValue", "40ml", ui_sample_volume_typed},
        {0, "sampleButton", "4294967306", &DeviceSettings::sample_volume_ml, 100, "sampleValue", "100ml",
         ui_sample_volume_typed},
        {0, "sampleButton", "7x9", &DeviceSettings::sample_volume_ml, 25, "sampleValue", "25ml",
         ui_sample_volume_typed},
        {0, "sampleButton", "60ml", &DeviceSettings::sample_volume_ml, 60, "sampleValue", "60ml",
         ui_sample_volume_typed},
        {1, "flushButton", "0", &DeviceSettings::flush_time_s, 0, "flushValue", "0s", ui_flush_time_typed},
        {0, "flushButton", "0", &DeviceSettings::flush_time_s, 30, "flushValue", "30s", ui_flush_time_typed},
        {0, "flushButton", "9999", &DeviceSettings::flush_time_s, 3600, "flushValue", "3600s", ui_flush_time_typed},
        {1, "flushButton", "95", &DeviceSettings::flush_time_s, 95, "flushValue", "95s", ui_flush_time_typed},
        {1, "flushButton", "abc", &DeviceSettings::flush_time_s, 0, "flushValue", "0s", ui_flush_time_typed},
        {1, "waitButton", "4000", &DeviceSettings::wait_time_s, 3600, "waitValue", "60m", ui_wait_time_typed},
        {1, "waitButton", "150", &DeviceSettings::wait_time_s, 150, "waitValue", "2m", ui_wait_time_typed},
        {1, "waitButton", "99999999999", &DeviceSettings::wait_time_s, 3600, "waitValue", "60m", ui_wait_time_typed},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " \"" + c.typed + "\" test type " + std::to_string(c.test_type));
        // Opens the screen afresh, which clears the typed marks and restores the settings the
        // previous case changed.
        open(c.test_type);
        tap(c.button);
        ASSERT_TRUE(view().entry_keyboard().isVisible());
        EXPECT_NE(settings.ui_flags & c.typed_bit, 0u) << "marked as typed when the keyboard opens";
        type(u16(c.typed));
        EXPECT_FALSE(view().entry_keyboard().isVisible());
        EXPECT_EQ(settings.*c.field, c.stored);
        EXPECT_EQ(wildcard(c.value), u16(c.shown));
        frames(2);  // the Model's own report of the change keeps both
        EXPECT_EQ(settings.*c.field, c.stored);
        EXPECT_EQ(wildcard(c.value), u16(c.shown));
    }
}

TEST_F(SettingsScreenTest, ATypedValueSurvivesReentryUntilItsSliderIsPressed)
{
    open(0);
    tap("sampleButton");
    // 40 lies between the slider steps 25 and 50. It can be kept only because the entry is marked
    // as typed.
    type(u"40");
    app().goto_main_screen();
    frames(2);
    app().goto_settings_screen();
    frames(2);
    EXPECT_EQ(settings.sample_volume_ml, 40);
    EXPECT_EQ(wildcard("sampleValue"), u"40ml");
    // Pressing the slider clears the mark and puts the value back on the steps: 60 is stored as
    // 50, and the knob moves from 60 to 50 as well.
    press_slider("sampleSlider", 60);
    EXPECT_EQ(settings.ui_flags & ui_sample_volume_typed, 0u);
    EXPECT_EQ(settings.sample_volume_ml, 50);
    EXPECT_EQ(widget<kit::Slider>("sampleSlider").getValue(), 50) << "the knob snaps to the stored step";
}

TEST_F(SettingsScreenTest, AnUntypedValueOffItsStepsTakesItsStepOnEntry)
{
    // Written here without open(), which would set 120 itself. 100 is not a step of the flush
    // slider and lies above 90, so it becomes 120.
    settings.flush_time_s = 100;
    settings.test_type = 0;
    settings.ui_flags = 0;
    app().goto_settings_screen();
    frames(2);
    EXPECT_EQ(settings.flush_time_s, 120);
    // The same value with its mark set. Going to the settings screen while it is already showing
    // enters it again, so the adjustment gets a second chance and must leave 100 alone.
    settings.ui_flags = ui_flush_time_typed;
    settings.flush_time_s = 100;
    app().goto_settings_screen();
    frames(2);
    EXPECT_EQ(settings.flush_time_s, 100);
}

TEST_F(SettingsScreenTest, TheResultLabelKeepsItsFirst31Characters)
{
    open(0);
    tap("referenceButton");
    ASSERT_TRUE(view().entry_keyboard().isVisible());
    // 26 capitals and 14 small letters; the first 31 end with "e".
    const std::u16string forty = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    type(forty);
    EXPECT_EQ(std::u16string(settings.device_name.data()), forty.substr(0, 31));
    // The rest of the array must be zero, not just the element after the text, so nothing of a
    // longer entry is left behind.
    for (size_t i = 31; i < settings.device_name.size(); ++i) EXPECT_EQ(settings.device_name[i], u'\0') << i;
    EXPECT_EQ(wildcard("resultLabelText"), forty.substr(0, 31));
}

// One press on a slider. `raw` and `knob` are in the slider's unit and `stored` in that of the
// setting, which differ for the waiting time: 3 on the slider is 180 s.
struct SliderCase {
    int32_t test_type;
    uint32_t ui_flags;
    const char* slider;
    int raw;
    int32_t DeviceSettings::*field;
    int32_t stored;
    int knob;           // where the knob stands after the release
    const char* value;  // the row's value text (null: not checked)
    const char* shown;
};

TEST_F(SettingsScreenTest, SlidersStoreTheirStepsAndSnapToThem)
{
    // The pairs stand on both sides of a border: 45 still gives 30 and 46 gives 60; 75 gives 50
    // and 76 gives 100. The borders are not always half way, as 26 already gives 50 and 400 still
    // gives 200. Waiting minutes are kept singly at 3 and 4 and cut to multiples of five later on,
    // so 29 becomes 25. A repeat count of 1 is stored as 0, which means endless.
    const std::vector<SliderCase> cases = {
        {0, 0, "sampleSlider", 25, &DeviceSettings::sample_volume_ml, 25, 25, "sampleValue", "25ml"},
        {0, 0, "sampleSlider", 26, &DeviceSettings::sample_volume_ml, 50, 50, "sampleValue", "50ml"},
        {0, 0, "sampleSlider", 75, &DeviceSettings::sample_volume_ml, 50, 50, "sampleValue", "50ml"},
        {0, 0, "sampleSlider", 76, &DeviceSettings::sample_volume_ml, 100, 100, "sampleValue", "100ml"},
        {0, 0, "flushSlider", 45, &DeviceSettings::flush_time_s, 30, 30, "flushValue", "30s"},
        {0, 0, "flushSlider", 46, &DeviceSettings::flush_time_s, 60, 60, "flushValue", "60s"},
        {0, 0, "flushSlider", 90, &DeviceSettings::flush_time_s, 60, 60, "flushValue", "60s"},
        {0, 0, "flushSlider", 91, &DeviceSettings::flush_time_s, 120, 120, "flushValue", "120s"},
        {1, 0, "waitSlider", 3, &DeviceSettings::wait_time_s, 180, 3, "waitValue", "3m"},
        {1, 0, "waitSlider", 7, &DeviceSettings::wait_time_s, 300, 5, "waitValue", "5m"},
        {1, 0, "waitSlider", 0, &DeviceSettings::wait_time_s, 0, 0, "waitValue", "0m"},
        {1, 0, "waitSlider", 4, &DeviceSettings::wait_time_s, 240, 4, "waitValue", "4m"},
        {1, 0, "waitSlider", 29, &DeviceSettings::wait_time_s, 1500, 25, "waitValue", "25m"},
        {1, 0, "repeatSlider", 2, &DeviceSettings::repeat_count, 2, 2, "repeatValue", "2x"},
        {1, 0, "repeatSlider", 12, &DeviceSettings::repeat_count, 10, 10, "repeatValue", "10x"},
        {1, 0, "repeatSlider", 9, &DeviceSettings::repeat_count, 9, 9, "repeatValue", "9x"},
        {1, 0, "repeatSlider", 1, &DeviceSettings::repeat_count, 0, 0, nullptr, nullptr},
        {1, ui_stop_when_clean, "confirmationsSlider", 4, &DeviceSettings::confirmations, 4, 4, "confirmationsValue",
         "4"},
        {2, 0, "bottleSizeSlider", 150, &DeviceSettings::bottle_size_ml, 100, 100, "bottleSizeValue", "100"},
        {2, 0, "bottleSizeSlider", 153, &DeviceSettings::bottle_size_ml, 200, 200, "bottleSizeValue", "200"},
        {2, 0, "bottleSizeSlider", 400, &DeviceSettings::bottle_size_ml, 200, 200, "bottleSizeValue", "200"},
        {2, 0, "bottleSizeSlider", 403, &DeviceSettings::bottle_size_ml, 500, 500, "bottleSizeValue", "500"},
        // A typed value is not replaced by a slider until the slider is pressed.
        {0, ui_sample_volume_typed, "sampleSlider", 30, &DeviceSettings::sample_volume_ml, 50, 50, "sampleValue",
         "50ml"},
    };
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(std::string(c.slider) + " at " + std::to_string(c.raw));
        open(c.test_type, hw_rh_sensor | hw_printer | hw_wifi, c.ui_flags);
        // Some sliders exist only in certain set-ups, such as the confirmations, which need the
        // stop-when-clean flag. A press on a hidden one would hit something else.
        ASSERT_TRUE(shown(c.slider));
        press_slider(c.slider, c.raw);
        EXPECT_EQ(settings.*c.field, c.stored);
        EXPECT_EQ(widget<kit::Slider>(c.slider).getValue(), c.knob);
        if (c.value) {
            EXPECT_EQ(wildcard(c.value), u16(c.shown));
        }
    }
}

TEST_F(SettingsScreenTest, EndlessRepeatShowsTheInfinityText)
{
    open(1);
    // The lowest slider position stands for endless and is stored as 0. The value text changes to
    // another typed text instead of showing a number, so the ids are compared here.
    press_slider("repeatSlider", 1);
    EXPECT_EQ(settings.repeat_count, 0);
    EXPECT_EQ(widget<kit::TextArea>("repeatValue").getTypedText().getId(), TextId::settings_repeat_endless);
    press_slider("repeatSlider", 5);
    EXPECT_EQ(widget<kit::TextArea>("repeatValue").getTypedText().getId(), TextId::settings_repeat_value);
}

TEST_F(SettingsScreenTest, ATypedSliderValueIsKeptWhileItsMarkIsSet)
{
    open(1);
    tap("waitButton");
    type(u"4000");
    // The slider ends at 30 minutes while an entry may go up to 3600 s, or 60 minutes, so knob and
    // setting differ on purpose.
    EXPECT_EQ(widget<kit::Slider>("waitSlider").getValue(), 30) << "at its end";
    EXPECT_EQ(settings.wait_time_s, 3600);
    // Activation moves every slider to its value; the mark keeps the typed one.
    app().goto_settings_screen();
    frames(2);
    // Had the knob's position been written back on entry, this would be 1800.
    EXPECT_EQ(settings.wait_time_s, 3600);
}

// The rows to be seen for one test type with its options. Rows listed in neither vector are not
// checked in that case.
struct RowsCase {
    int32_t test_type;
    uint32_t ui_flags;
    int32_t bottle_size;
    std::vector<const char*> visible;
    std::vector<const char*> hidden;
    kit::TypedTextId type_name;
};

TEST_F(SettingsScreenTest, RowsFollowTheTestTypeAndItsOptions)
{
    // Each option swaps rows: stop-when-clean replaces the repeat row by the stop-after row, and
    // the manual bottle sample replaces the bottle size by the sample volume. The verification row
    // needs the 500 ml bottle and disappears at 200.
    const std::vector<RowsCase> cases = {
        {0,
         0,
         500,
         {"flushRow", "sampleRow"},
         {"waitRow", "repeatRow", "stopWhenCleanRow", "stopAfterRow", "bottleGroup"},
         172},
        {1,
         0,
         500,
         {"flushRow", "sampleRow", "waitRow", "repeatRow", "stopWhenCleanRow"},
         {"stopAfterRow", "bottleGroup"},
         178},
        {1, ui_stop_when_clean, 500, {"waitRow", "stopAfterRow"}, {"repeatRow"}, 178},
        {2,
         0,
         500,
         {"manualBottleRow", "bottleSizeRow", "verificationRow", "summaryText", "fluidRequiredText"},
         {"continuousGroup", "sampleRow"},
         177},
        {2, 0, 200, {"bottleSizeRow"}, {"verificationRow"}, 177},
        {2, ui_manual_bottle_sample, 500, {"sampleRow", "manualBottleRow"}, {"bottleSizeRow"}, 177},
    };
    for (const RowsCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.test_type) + " flags " + std::to_string(c.ui_flags));
        open(c.test_type, hw_rh_sensor | hw_printer | hw_wifi, c.ui_flags);
        // Set after open(), which always writes 500. The frames let the screen notice the change
        // and lay out its rows again.
        settings.bottle_size_ml = c.bottle_size;
        frames(2);
        for (const char* n : c.visible) EXPECT_TRUE(shown(n)) << n;
        for (const char* n : c.hidden) EXPECT_FALSE(shown(n)) << n;
        EXPECT_EQ(widget<kit::TextArea>("testTypeText").getTypedText().getId(), c.type_name);
    }
}

TEST_F(SettingsScreenTest, ManualBottleSampleSwitchesTheVerificationTestOff)
{
    // Starts with the verification test on, so that the cleared bit below is the work of the
    // toggle.
    open(2, hw_rh_sensor | hw_printer | hw_wifi, ui_verification_test);
    tap("manualBottleToggle");
    EXPECT_NE(settings.ui_flags & ui_manual_bottle_sample, 0u);
    EXPECT_EQ(settings.ui_flags & ui_verification_test, 0u);
    EXPECT_FALSE(shown("bottleSizeRow"));
    EXPECT_TRUE(shown("sampleRow"));
}

// A toggle and the bit it stands for. `in_print_panel` marks those that can be reached only after
// the printing panel has been opened.
struct ToggleCase {
    const char* toggle;
    uint32_t DeviceSettings::*field;
    uint32_t bit;
    bool in_print_panel;
};

TEST_F(SettingsScreenTest, TogglesFlipTheirBitAndShowIt)
{
    const std::vector<ToggleCase> cases = {
        {"rhToggle", &DeviceSettings::ui_flags, ui_show_water_content, false},
        {"simulationToggle", &DeviceSettings::ui_flags, ui_simulation, false},
        {"stopWhenCleanToggle", &DeviceSettings::ui_flags, ui_stop_when_clean, false},
        {"printDetailedToggle", &DeviceSettings::print_options, print_detailed_counts, true},
        {"printReferenceToggle", &DeviceSettings::print_options, print_test_reference, true},
        {"printAutomaticallyToggle", &DeviceSettings::print_options, print_automatically, true},
        {"printNotesToggle", &DeviceSettings::print_options, print_space_for_notes, true},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.toggle);
        open(1);
        if (c.in_print_panel) {
            tap("printingButton");
            ASSERT_TRUE(view().print_panel().isVisible());
        }
        // Read after open(), which rewrites ui_flags but leaves print_options as they are, so no
        // fixed starting value can be assumed.
        const uint32_t before = settings.*c.field;
        for (int round = 0; round < 2; ++round) {
            tap(c.toggle);
            // The first tap flips the bit and the second must restore the old word. Comparing the
            // whole word shows as well that no neighbouring bit was touched.
            EXPECT_EQ(settings.*c.field, before ^ (round == 0 ? c.bit : 0u));
            EXPECT_EQ(widget<kit::ToggleButton>(c.toggle).getState(), (settings.*c.field & c.bit) != 0);
        }
        if (c.in_print_panel) {
            tap("printCloseButton");
            EXPECT_FALSE(view().print_panel().isVisible());
        }
    }
}

TEST_F(SettingsScreenTest, WithoutAPrinterThePrintingButtonTakesNoClicks)
{
    open(0, hw_rh_sensor | hw_wifi);
    EXPECT_FALSE(shown("printerImage"));
    EXPECT_FALSE(shown("printerReadyImage"));
    // The tap lands on the button's place all the same; without the printer option it must open
    // nothing.
    tap("printingButton");
    EXPECT_FALSE(view().print_panel().isVisible());
}

TEST_F(SettingsScreenTest, WithoutAWifiModuleTheButtonStillOpensThePanel)
{
    open(0, hw_rh_sensor | hw_printer);
    // Without the option the indicator disappears, but the button keeps its function, unlike the
    // printing button without a printer.
    EXPECT_FALSE(shown("wifiIndicator"));
    tap("wifiButton");
    EXPECT_TRUE(view().wifi_panel().isVisible());
}

TEST_F(SettingsScreenTest, TheDateRowOpensTheSetterAndTheEraseButtonAsks)
{
    open(0);
    settings.utc_offset = 3600;
    // The UTC offset of one hour moves 22:13 to 23:13 and leaves the date as it is.
    state.clock = 1700000000 + 2 * 86400;  // 2023-11-16 22:13:20 UTC
    frames(2);
    EXPECT_EQ(wildcard("dateText"), u"2023-11-16");
    const std::u16string time = wildcard("timeText");
    // The seconds are left out of the comparison because the clock can move on while frames run.
    // They take positions 6 and 7, and the zone text starts at 8.
    EXPECT_EQ(time.substr(0, 6), u"23:13:") << "local time";
    EXPECT_EQ(time.substr(8), u" UTC +1h");
    tap("dateTimeRow");
    EXPECT_TRUE(view().date_time_setter().isVisible());
    // Closed by hand so that the next tap reaches the erase button beneath it.
    view().date_time_setter().hide();
    frames(1);
    tap("eraseLogButton");
    EXPECT_TRUE(view().yes_no_dialog().isVisible());
}

// Joining a network in the Wi-Fi panel: the module reports the chosen
// network, first connecting, then with an address, or a failure when the
// password is too short; the panel's lines and its indicator follow.
TEST_F(SettingsScreenTest, JoiningANetworkInTheWifiPanelChangesWhatTheModuleReports)
{
    // The passwords differ by one character around the shortest length allowed: 7 characters are
    // refused and 8 are accepted.
    const struct {
        std::u16string password;
        const char16_t* status;
        int32_t link_state;
    } cases[] = {
        {u"SECRET1", u"wrong password", kWifiDisconnected},
        {u"SECRET12", u"got ip", kWifiGotIp},
    };
    for (const auto& c : cases) {
        // The simulated link keeps its state from one screen to the next, so each case starts
        // without a joined network. The reset after the loop does the same for the tests that
        // follow.
        reset_simulated_link();
        open(0);
        tap("wifiButton");
        hal_.tap(97 + 102 + 320, 39 + 128 + 30);          // the network button
        frames(150);                                      // the scan reply
        // The sums are the panel's corner, the place within it and half the size of the target.
        // List rows are 60 pixels high, so the fifth starts 240 below the first and is pressed 30
        // further down, in its middle.
        hal_.tap(181 + 14 + 300, 43 + 94 + 60 * 4 + 30);  // the fifth network
        frames(1);
        hal_.tap(181 + 587 + 30, 43 + 8 + 30);  // select
        frames(1);
        ASSERT_TRUE(view().entry_keyboard().isVisible());
        type(c.password);
        // A frame is 20 ms, so this gives the module 6 s to get from connecting to its final state
        // and the panel time to ask for it.
        frames(300);
        wifi_config& panel = view().wifi_panel();
        EXPECT_EQ(std::u16string(panel.network_name_text()), u"ZX-GUEST");
        EXPECT_EQ(std::u16string(panel.info_text(1)), c.status);
        EXPECT_EQ(panel.status_copy().link_state, c.link_state);
        EXPECT_EQ(shown("onIcon"), c.link_state == kWifiGotIp);
    }
    reset_simulated_link();
}

// NO keeps the stored results; YES erases them, and the main screen's
// history shows none.
TEST_F(SettingsScreenTest, EraseLogErasesTheHistoryOnlyOnYes)
{
    open(0);
    const std::size_t before = result_history.size();
    // With nothing stored, the checks after NO and YES would hold without proving anything.
    ASSERT_GT(before, 0u);
    tap("eraseLogButton");
    tap("noButton");
    EXPECT_FALSE(view().yes_no_dialog().isVisible());
    EXPECT_EQ(result_history.size(), before);
    tap("eraseLogButton");
    tap("yesButton");
    EXPECT_FALSE(view().yes_no_dialog().isVisible());
    EXPECT_TRUE(result_history.empty());
    app().goto_main_screen();
    frames(3);
    // Looked up by name in the current screen, because view() may be used for the settings screen
    // only.
    const auto* list = dynamic_cast<const kit::ScrollList*>(find("historyList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getNumberOfItems(), 0);
    // The next test is the first stored result again.
    device_command = command_start_test;
    // Long enough for one simulated test. It shows that the emptied history still takes new
    // results and counts from the beginning.
    frames(110);
    EXPECT_EQ(result_history.size(), 1u);
}

TEST_F(SettingsScreenTest, KeyOneLeadsToTheWrd6ScreenInEitherVariant)
{
    // Both sets of options leave out the Wi-Fi module and the humidity sensor; they differ in the
    // WRD6 bit alone.
    for (uint32_t hw : {uint32_t(hw_printer), uint32_t(hw_printer | hw_wrd6)}) {
        SCOPED_TRACE(hw);
        open(0, hw);
        hal_.key(1);
        frames(2);
        EXPECT_NE(dynamic_cast<WRD6View*>(app().getCurrentScreen()), nullptr);
    }
}

TEST_F(SettingsScreenTest, TheWrd6VariantHidesTheTestRowsAndUsesTwoColumns)
{
    for (bool wifi : {false, true}) {
        SCOPED_TRACE(wifi);
        // Test type 1 would normally show the continuous group, so its absence is due to the
        // variant.
        open(1, hw_rh_sensor | hw_printer | hw_wrd6 | (wifi ? hw_wifi : 0u));
        frames(3);  // the Model's reports of the first ticks keep the layout
        for (const char* n :
             {"resultLabelRow", "resultFormatRow", "testTypeRow", "bottleGroup", "continuousGroup", "sampleRow"}) {
            EXPECT_FALSE(shown(n)) << n;
        }
        struct Place {
            const char* row;
            int16_t x, y;
        };
        // Two columns at x = 160 and x = 580 with rows 100 pixels apart. The places are the same
        // with and without Wi-Fi, so the Wi-Fi group must not push the others along.
        for (const Place& p :
             {Place{"rhRow", 160, 100}, Place{"dateTimeRow", 160, 200}, Place{"diagnosticsRow", 160, 300},
              Place{"limitsRow", 160, 400}, Place{"languageRow", 580, 100}, Place{"simulationRow", 580, 200},
              Place{"printingRow", 580, 300}, Place{"eraseLogRow", 580, 400}}) {
            EXPECT_EQ(named(p.row).getX(), p.x) << p.row;
            EXPECT_EQ(named(p.row).getY(), p.y) << p.row;
        }
        for (const char* n : {"limitsCaption", "printingCaption", "eraseLogCaption"}) EXPECT_TRUE(shown(n)) << n;
        EXPECT_EQ(shown("wifiGroup"), wifi);
    }
}

TEST_F(SettingsScreenTest, TheChoosersWriteTheirSettingsAndTheScreenFollows)
{
    open(0);
    tap("resultFormatButton");
    ASSERT_TRUE(view().format_chooser().isVisible());
    // Tops of the ten radio buttons inside the chooser, whose corner is at 425, 100. Adding 22
    // reaches the middle of a button: for format 4 that is y = 100 + 187 + 22 = 309.
    constexpr int format_y[10] = {12, 55, 99, 143, 187, 231, 275, 319, 363, 407};
    hal_.tap(425 + 22, int16_t(100 + format_y[4] + 22));
    frames(2);
    EXPECT_EQ(settings.reporting_format, 4);
    // The ids of the format names follow one another in the order of the format numbers, so the
    // name of format 4 is four after the first.
    EXPECT_EQ(widget<kit::TextArea>("resultFormatText").getTypedText().getId(), TextId::format_iso_4406 + 4);
    // A choice leaves this chooser open, so it is closed with its own button before the next row
    // is tapped.
    hal_.tap(425 + 391 + 30, 100 + 407 + 30);
    frames(1);
    EXPECT_FALSE(view().format_chooser().isVisible());

    tap("testTypeButton");
    ASSERT_TRUE(view().test_type_chooser().isVisible());
    hal_.tap(425 + 22, 100 + 174 + 22);  // bottle
    frames(2);
    EXPECT_EQ(settings.test_type, 2);
    EXPECT_TRUE(shown("bottleGroup"));
    EXPECT_FALSE(shown("continuousGroup"));
    EXPECT_EQ(widget<kit::TextArea>("testTypeText").getTypedText().getId(), TextId::test_type_bottle);

    // Fetches the expected German text by switching the language for a moment. It has to go back
    // to 0 before the tap, or the check at the end would pass without the chooser doing anything.
    texts::set_language(3);
    const std::u16string german = texts::get_text(29);
    texts::set_language(0);
    tap("languageButton");
    ASSERT_TRUE(view().language_chooser().isVisible());
    hal_.tap(425 + 15 + 22, 100 + 143 + 22);  // "DE - Deutsch"
    frames(3);
    EXPECT_EQ(settings.language, 3);
    // Changing the language builds the screen anew, so the type is checked again before view()
    // casts the new object.
    ASSERT_NE(dynamic_cast<SettingsView*>(app().getCurrentScreen()), nullptr);
    EXPECT_FALSE(view().language_chooser().isVisible()) << "the screen was built again";
    EXPECT_EQ(std::u16string(texts::get_text(29)), german);
}

TEST_F(SettingsScreenTest, DiagnosticsModeNeedsTheAccessCode)
{
    open(0);
    tap("diagnosticsToggle");
    ASSERT_TRUE(view().entry_keyboard().isVisible());
    // The toggle must not show "on" while the code is still being asked for, although it has just
    // been tapped.
    EXPECT_FALSE(widget<kit::ToggleButton>("diagnosticsToggle").getState());
    // The right code with one more digit. A comparison of the beginning alone would let it
    // through.
    type(u"27061");  // only the exact code
    EXPECT_EQ(settings.display_flags & display_diagnostics, 0u);
    EXPECT_FALSE(widget<kit::ToggleButton>("diagnosticsToggle").getState());
    EXPECT_FALSE(view().entry_keyboard().isVisible());
    tap("diagnosticsToggle");
    type(u"2706");
    EXPECT_NE(settings.display_flags & display_diagnostics, 0u);
    frames(2);
    EXPECT_NE(dynamic_cast<diagnosticsView*>(app().getCurrentScreen()), nullptr);

    // With the mode on, the toggle switches it off.
    app().goto_settings_screen();
    frames(2);
    tap("diagnosticsToggle");
    EXPECT_EQ(settings.display_flags & display_diagnostics, 0u);
    EXPECT_FALSE(view().entry_keyboard().isVisible());

    // The WRD6 variant leaves for the diagnostics screen instead, mode on.
    open(0, hw_printer | hw_wrd6);
    // Set after open(), which clears the display flags.
    settings.display_flags = display_diagnostics;
    frames(2);
    tap("diagnosticsToggle");
    frames(2);
    // In the other variant the same tap would have cleared this bit.
    EXPECT_NE(settings.display_flags & display_diagnostics, 0u);
    EXPECT_NE(dynamic_cast<diagnosticsView*>(app().getCurrentScreen()), nullptr);
}

// A due date and the header it gives. When `uncalibrated` is set the other text is shown instead,
// and `text` and `red` are not looked at.
struct CalibrationCase {
    int32_t due;
    bool uncalibrated;
    const char* text;
    bool red;
};

TEST_F(SettingsScreenTest, TheCalibrationHeaderCountsTheDaysLeft)
{
    const int32_t now = 1700000000;  // 2023-11-14 22:13:20 UTC
    // Whole days are counted and never go below 0. Ten days and 5 s give 10, the 5 s leaving room
    // for the clock to move while the screen opens. One hour left is already 0 and red, like a
    // date 40 days past. For INT32_MAX the difference is 447483647 s, or 5179 whole days.
    const std::vector<CalibrationCase> cases = {
        {no_date, true, "", false},
        {now + 10 * 86400 + 5, false, "2023-11-24 : 10", false},
        {now + 3600, false, "2023-11-14 : 0", true},
        {now - 40 * 86400, false, "2023-10-05 : 0", true},
        {INT32_MAX, false, "2038-01-19 : 5179", false},  // the latest date there is
    };
    for (const CalibrationCase& c : cases) {
        SCOPED_TRACE(c.due);
        // open() leaves the due date, the offset and the clock alone, so they can be set before it
        // and are in force when the header is first written.
        settings.calibration_due = c.due;
        settings.utc_offset = 0;
        state.clock = now;
        open(0);
        EXPECT_EQ(shown("uncalibratedText"), c.uncalibrated);
        EXPECT_EQ(shown("calibrationText"), !c.uncalibrated);
        if (c.uncalibrated) continue;
        EXPECT_EQ(wildcard("calibrationText"), u16(c.text));
        EXPECT_EQ(widget<kit::TextArea>("calibrationText").getColor() == kit::Color::rgb(255, 0, 0), c.red);
    }
}

// The header follows the device clock: moved past the due date (as the date
// setter does), it reads 0 in red at once, and back again without leaving
// the screen.
TEST_F(SettingsScreenTest, TheCalibrationHeaderFollowsTheClock)
{
    const int32_t now = 1700000000;  // 2023-11-14 22:13:20 UTC
    // The extra minute keeps the count at 90 while the first frames run.
    settings.calibration_due = now + 90 * 86400 + 60;
    settings.utc_offset = 0;
    state.clock = now;
    open(0);
    EXPECT_EQ(wildcard("calibrationText"), u"2024-02-12 : 90");
    // One day less a minute past the due date: the count stops at 0 and does not turn negative.
    state.clock = now + 91 * 86400;
    frames(2);
    EXPECT_EQ(wildcard("calibrationText"), u"2024-02-12 : 0");
    EXPECT_EQ(widget<kit::TextArea>("calibrationText").getColor(), kit::Color::rgb(255, 0, 0));
    // Sixty days and a minute are left now, so the colour has to go back to black along with the
    // number.
    state.clock = now + 30 * 86400;
    frames(2);
    EXPECT_EQ(wildcard("calibrationText"), u"2024-02-12 : 60");
    EXPECT_EQ(widget<kit::TextArea>("calibrationText").getColor(), kit::Color::rgb(0, 0, 0));
}

// Every zone shows whole on the time line: its buffer holds the longest
// zone text and the line has the room of its row.
TEST_F(SettingsScreenTest, TheTimeLineShowsEveryZoneWhole)
{
    open(0);
    state.clock = 1700000000;
    // Includes zones that are not whole hours, which make longer texts: -42480 is 11 h 48 min
    // behind UTC and 45000 is 12 h 30 min ahead. The last two are whole hours at both ends of the
    // range, -12 and +14.
    for (int32_t offset : {0, 3600, -42480, 45000, -43200, 50400}) {
        settings.utc_offset = offset;
        ++state.clock;
        frames(2);
        const std::u16string time = wildcard("timeText");
        char16_t zone[16] = {};
        format_utc_offset(zone, 16, offset);
        ASSERT_GT(time.size(), 9u);
        // The time takes eight characters and a space follows, so the zone starts at position 9. A
        // buffer that is too short would cut its end and fail here.
        EXPECT_EQ(time.substr(9), zone) << offset;
        const auto& line = widget<kit::TextArea>("timeText");
        // Complete text in the buffer is not enough: its drawn width must also fit the widget, or
        // the end would not be seen.
        EXPECT_LE(line.getTextWidth(), line.getWidth()) << offset;
    }
}

// A module that keeps the requests it is sent and never answers.
class RecordingModule : public WifiModule {
public:
    // Reports the request as accepted but drops the handler, so no reply comes back. The poll has
    // to keep its pace without answers.
    bool send_request(const char* request, ReplyHandler, std::uintptr_t) override
    {
        sent.push_back({application_milliseconds(), request});
        return true;
    }
    struct Sent {
        int32_t ms;
        std::string line;
    };
    std::vector<Sent> sent;
};

TEST_F(SettingsScreenTest, TheStatusIsAskedAtMostEvery500MsOnlyWhileShown)
{
    // Runs with and without the Wi-Fi option, as the status is asked for in both cases.
    for (uint32_t hw : {uint32_t(hw_wifi), 0u}) {
        SCOPED_TRACE(hw);
        RecordingModule module;
        // The recording module lives for one round only, so the previous one is kept and put back
        // at the end of the round.
        WifiModule* previous = install_wifi_module(&module);
        open(0, hw);
        frames(150);  // 3 s
        // At up to 520 ms between requests, 3 s have room for at least five of them.
        ASSERT_GE(module.sent.size(), 5u);
        for (size_t i = 1; i < module.sent.size(); ++i) {
            EXPECT_GT(module.sent[i].ms - module.sent[i - 1].ms, 500);
            // The screen looks at the time once per 20 ms frame, so the first frame more than 500
            // ms after a request comes 520 ms after it at the latest.
            EXPECT_LE(module.sent[i].ms - module.sent[i - 1].ms, 520);
            EXPECT_NE(module.sent[i].line.find("\"sys.getinfo\""), std::string::npos);
            EXPECT_NE(module.sent[i].line, module.sent[i - 1].line) << "a new id each time";
        }
        // The screen is left here; the 2 s that follow would bring several more requests if the
        // poll went on.
        const size_t while_shown = module.sent.size();
        app().goto_main_screen();
        frames(100);
        EXPECT_EQ(module.sent.size(), while_shown);
        install_wifi_module(previous);
    }
}

TEST_F(SettingsScreenTest, AScanReplyAfterTheScreenIsGoneIsDropped)
{
    open(0);
    tap("wifiButton");
    ASSERT_TRUE(view().wifi_panel().isVisible());
    tap("networkButton");
    // Makes sure a scan is under way when the screen goes away, or there would be no late reply to
    // drop.
    ASSERT_TRUE(view().wifi_panel().scanning());
    app().goto_main_screen();
    frames(200);  // the scan reply comes due with no settings screen
    // Creates a new panel. It never asked for a scan, so an empty list and no scan in progress
    // show that the reply meant for the old panel did not get here.
    open(0);
    frames(200);
    EXPECT_TRUE(view().wifi_panel().networks().empty()) << "the old panel's reply reached the new one";
    EXPECT_FALSE(view().wifi_panel().scanning());
}

TEST_F(SettingsScreenTest, TheWifiPanelFollowsTheModuleStatus)
{
    open(0);
    frames(200);  // the simulated module answers the status requests
    wifi_config& panel = view().wifi_panel();
    // Had the module not answered, the panel and the global status could both still be in their
    // starting state, and the comparisons below would agree without proving anything.
    ASSERT_STRNE(wifi_module_status.ssid, "") << "the module answered";
    EXPECT_EQ(panel.status_copy().link_state, wifi_module_status.link_state);
    EXPECT_STREQ(panel.status_copy().ssid, wifi_module_status.ssid);
    EXPECT_STREQ(panel.status_copy().sta_ip, wifi_module_status.sta_ip);
}

}  // namespace
