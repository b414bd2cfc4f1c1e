#pragma once
// The settings screen: the layout plus the one keyboard that serves every
// typed entry on the screen (each client sets its own title and callback),
// the erase-log question, the date and time row that opens the setter, the
// overlays opened from their buttons, and hardware key 1, which leads to the
// WRD6 results screen.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Types.h"
#include "screens/settings/SettingsViewBase.h"

class Model;
struct WifiModuleStatus;

// The toggles of the screen, each showing one setting.
enum class SettingsToggle {
    rh,
    simulation,
    verification,
    manual_bottle,
    stop_when_clean,
    diagnostics,
    print_detailed_counts,
    print_test_reference,
    print_automatically,
    print_space_for_notes,
};
// The rows and groups that show or hide with the settings.
enum class SettingsRow {
    rh,
    sample,
    wait,
    repeat,
    stop_when_clean,
    stop_after,
    verification,
    bottle_size,
    continuous_group,
    bottle_group,
};
// The value texts with one wildcard.
enum class SettingsValue { sample, flush, wait, confirmations, bottle_size, fluid_required, date, time };

class SettingsView : public SettingsViewBase {
public:
    static constexpr int value_size = 125;  // the sample and flush texts

    SettingsView();
    void setupScreen() override;
    void handleKeyEvent(uint8_t key) override;

    // What the presenter shows; each is redrawn.
    void connect_side_menu(Model* model) { sideMenu.bind(model); }
    void show_device_name(const char16_t* name);
    void show_toggle(SettingsToggle which, bool on);
    void show_row(SettingsRow which, bool visible);
    void show_slider(SettingsSlider which, int value);
    // A value text (cut to its buffer).
    void show_value(SettingsValue which, const char16_t* text);
    // The repeat value: `text` (the count, or "endless" without one) with `count`.
    void show_repeat(kit::TypedTextId text, const char16_t* count);
    void show_summary(const char16_t* flush, const char16_t* sample);
    void show_firmware(const char16_t* version, const char16_t* serial);
    // The calibration date and the days left, red when `overdue`; with no
    // `text`, the note that the instrument is not calibrated.
    void show_calibration(const char16_t* text, bool overdue);
    void show_test_type(kit::TypedTextId text);
    void show_format_name(kit::TypedTextId text);
    // The printer pictures, and the printing button taking touches, with a printer.
    void show_printer(bool present);
    // The date and time setter edits `clock` and `utc_offset`.
    void load_date_time(int32_t* clock, int32_t* utc_offset) { dateTimeSetter.load(clock, utc_offset); }
    // The Wi-Fi panel follows the module's status `now`.
    void follow_wifi_status(const WifiModuleStatus& now);
    // The WRD6 variant's layout: no test options, the rest in two columns,
    // the Wi-Fi group only with a Wi-Fi module.
    void use_wrd6_layout(bool wifi);

    // The one keyboard: `prompt` over `initial`; `done` takes the entry.
    void open_keyboard(kit::TypedTextId prompt, kit::GenericCallback<>& done, const char16_t* initial);
    const char16_t* keyboard_text() const { return keyboard.buffer(); }
    void close_keyboard() { keyboard.hide(); }
    void keyboard_repeat_tick() { keyboard.repeat_tick(); }

    CustomKeyboard& entry_keyboard() { return keyboard; }
    ReportingFormatChooser& format_chooser() { return formatChooser; }
    TestTypeChooser& test_type_chooser() { return testTypeChooser; }
    LanguageChooser& language_chooser() { return languageChooser; }
    Dialog_Yes_No& yes_no_dialog() { return yesNoDialog; }
    datetime_setter& date_time_setter() { return dateTimeSetter; }
    wifi_config& wifi_panel() { return wifiPanel; }
    const kit::Container& print_panel() const { return printPanel; }
    kit::Slider& slider(SettingsSlider which);

protected:
    void eraseLogClicked() override;
    void wifiButtonClicked() override;
    void dateTimeRowClicked() override;
    void resultFormatClicked() override;
    void testTypeClicked() override;
    void languageClicked() override;
    void printingClicked() override;
    void printPanelCloseClicked() override;

    CustomKeyboard keyboard;

private:
    char16_t sampleBuffer[value_size] = {};
    char16_t flushBuffer[value_size] = {};

    // YES to the erase-log question erases the stored results.
    void eraseAnswered(bool yes);
    kit::Callback<SettingsView, bool> eraseAnswerCallback{this, &SettingsView::eraseAnswered};
    // The choosers' choices, to the presenter.
    void formatChosen(int32_t format);
    void testTypeChosen(int32_t type);
    void languageChosen(int32_t language);
    kit::Callback<SettingsView, int32_t> formatChosenCallback{this, &SettingsView::formatChosen};
    kit::Callback<SettingsView, int32_t> testTypeChosenCallback{this, &SettingsView::testTypeChosen};
    kit::Callback<SettingsView, int32_t> languageChosenCallback{this, &SettingsView::languageChosen};
};
