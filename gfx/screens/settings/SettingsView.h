#pragma once
// The settings screen: the layout plus the one keyboard that serves every
// typed entry on the screen (each client sets its own title and callback),
// the erase-log question, the date and time row that opens the setter, the
// overlays opened from their buttons, and hardware key 1, which leads to the
// WRD6 results screen.
#include <cstdint>

#include "kit/Callback.h"
#include "screens/settings/SettingsViewBase.h"

class SettingsView : public SettingsViewBase {
public:
    SettingsView();
    void setupScreen() override;
    void handleKeyEvent(uint8_t key) override;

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
    friend class SettingsPresenter;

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
    // YES to the erase-log question erases the stored results.
    void eraseAnswered(bool yes);
    kit::Callback<SettingsView, bool> eraseAnswerCallback{this, &SettingsView::eraseAnswered};
};
