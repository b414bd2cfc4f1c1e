/*
 * Shows what the presenter decides on the settings screen and passes the user's choices and
 * answers back to it. The presenter calls the show_ methods, which put text into buffers owned by
 * the view or set a widget's state, then invalidate the widget so that it is drawn again. Clicks
 * open dialogs, choosers and panels here; a choice returns through a callback to the presenter,
 * which does the storing. One keyboard is shared by the presenter's text entry, the date and time
 * setter and the Wi-Fi panel, so setupScreen must have added it before any of them is used.
 */
#include "screens/settings/SettingsView.h"

#include <cstring>
#include <string_view>

#include "kit/TypedText.h"
#include "kit/Unicode.h"
#include "ui/navigation.h"
#include "model/DeviceRecords.h"
#include "model/Model.h"
#include "screens/settings/SettingsPresenter.h"
#include "texts/TextIds.h"
#include "wifi/WifiModuleStatus.h"

namespace {


// Reads through the Model when there is one, otherwise from the global `settings`, so the view can
// be constructed without a Model.
const DeviceSettings& current_settings()
{
    Model* m = Model::instance();
    return m ? m->device_settings() : settings;
}

}  // namespace

SettingsView::SettingsView()
{
    sampleValue.setWildcard(sampleBuffer);
    flushValue.setWildcard(flushBuffer);
    dateTimeSetter.set_keyboard(&keyboard);
    // The hardware option is tested once, at construction: without Wi-Fi the panel gets no
    // keyboard and the indicator is hidden.
    if (current_settings().hw_options & hw_wifi) {
        wifiPanel.set_keyboard(&keyboard);
    } else {
        wifiIndicator.setVisible(false);
    }
}

void SettingsView::setupScreen()
{
    SettingsViewBase::setupScreen();
    // The actions are bound before the selections below, because selecting a test type already
    // ends in a store.
    formatChooser.setChoiceAction(formatChosenCallback);
    testTypeChooser.setChoiceAction(testTypeChosenCallback);
    languageChooser.setChoiceAction(languageChosenCallback);
    // The test type chooser opens on the current type (selecting it stores
    // the same type and leaves the chooser hidden).
    testTypeChooser.select_type(current_settings().test_type);
    languageChooser.select_language(current_settings().language);
    keyboard.setPosition(0, 0, 945, 600);
    keyboard.setName("keyboard");
    // Added after everything the base class set up, so the keyboard is the last child and is not
    // covered by the rows.
    add(keyboard);
}

void SettingsView::handleKeyEvent(uint8_t key)
{
    if (key != 1) return;
    if (Navigation* nav = navigation()) nav->goto_wrd6_screen();
}

kit::Slider& SettingsView::slider(SettingsSlider which)
{
    switch (which) {
    case SettingsSlider::flush: return flushSlider;
    case SettingsSlider::bottle_size: return bottleSizeSlider;
    case SettingsSlider::wait: return waitSlider;
    case SettingsSlider::repeat: return repeatSlider;
    case SettingsSlider::confirmations: return confirmationsSlider;
    case SettingsSlider::sample: break;
    }
    // The sample slider is returned here instead of in its case, so every path returns a slider.
    // Without a default label, compilers can still warn about an enumerator that has no case.
    return sampleSlider;
}

// ---- what the presenter shows

void SettingsView::show_device_name(const char16_t* name)
{
    // The name is not copied into a buffer of the view, unlike the values in show_value, so the
    // caller's string has to stay alive while the label can be drawn.
    resultLabelText.setWildcard(name);
    resultLabelText.invalidate();
}

// Every enumerator needs its case: the pointer starts null and is used right after the switch.
void SettingsView::show_toggle(SettingsToggle which, bool on)
{
    kit::ToggleButton* toggle = nullptr;
    switch (which) {
    case SettingsToggle::rh: toggle = &rhToggle; break;
    case SettingsToggle::simulation: toggle = &simulationToggle; break;
    case SettingsToggle::verification: toggle = &verificationToggle; break;
    case SettingsToggle::manual_bottle: toggle = &manualBottleToggle; break;
    case SettingsToggle::stop_when_clean: toggle = &stopWhenCleanToggle; break;
    case SettingsToggle::diagnostics: toggle = &diagnosticsToggle; break;
    // The index follows the bit order of toggle_print_option: bit 1 << n belongs to
    // printToggles[n]. For example, "automatically" is bit 4, which is 1 << 2, so index 2.
    case SettingsToggle::print_detailed_counts: toggle = &printToggles[0]; break;
    case SettingsToggle::print_test_reference: toggle = &printToggles[1]; break;
    case SettingsToggle::print_automatically: toggle = &printToggles[2]; break;
    case SettingsToggle::print_space_for_notes: toggle = &printToggles[3]; break;
    }
    toggle->forceState(on);
    toggle->invalidate();
}

void SettingsView::show_row(SettingsRow which, bool visible)
{
    kit::Drawable* row = nullptr;
    switch (which) {
    case SettingsRow::rh: row = &rhRow; break;
    case SettingsRow::sample: row = &sampleRow; break;
    case SettingsRow::wait: row = &waitRow; break;
    case SettingsRow::repeat: row = &repeatRow; break;
    case SettingsRow::stop_when_clean: row = &stopWhenCleanRow; break;
    case SettingsRow::stop_after: row = &stopAfterRow; break;
    case SettingsRow::verification: row = &verificationRow; break;
    case SettingsRow::bottle_size: row = &bottleSizeRow; break;
    case SettingsRow::continuous_group: row = &continuousGroup; break;
    case SettingsRow::bottle_group: row = &bottleGroup; break;
    }
    row->setVisible(visible);
    row->invalidate();
}

void SettingsView::show_slider(SettingsSlider which, int value)
{
    kit::Slider& s = slider(which);
    s.setValue(value);
    s.invalidate();
}

// `text` must be a terminated string, never null, because it is measured for the comparison below.
void SettingsView::show_value(SettingsValue which, const char16_t* text)
{
    struct Slot {
        kit::TextArea& text;
        char16_t* buffer;
        std::size_t size;
    };
    // Slot holds a reference, which cannot be rebound later, so the lambda picks area, buffer and
    // capacity together in one initialisation. This keeps each buffer with its own size.
    const Slot slot = [&]() -> Slot {
        switch (which) {
        case SettingsValue::sample: return {sampleValue, sampleBuffer, value_size};
        case SettingsValue::flush: return {flushValue, flushBuffer, value_size};
        case SettingsValue::wait: return {waitValue, waitBuffer, count_size};
        case SettingsValue::confirmations: return {confirmationsValue, confirmationsBuffer, count_size};
        case SettingsValue::bottle_size: return {bottleSizeValue, bottleSizeBuffer, bottle_size_size};
        case SettingsValue::fluid_required: return {fluidRequiredText, fluidBuffer, fluid_size};
        case SettingsValue::date: return {dateText, dateBuffer, date_size};
        case SettingsValue::time: break;
        }
        return {timeText, timeBuffer, time_size};
    }();
    // The clock refreshes the date and time every second: a line whose
    // text stays the same is not drawn again.
    if (std::u16string_view(slot.buffer) == std::u16string_view(text)) return;
    kit::unicode::copy(slot.buffer, slot.size, text);
    slot.text.invalidate();
}

void SettingsView::show_repeat(kit::TypedTextId text, const char16_t* count)
{
    repeatValue.setTypedText(kit::TypedText(text));
    // A null count leaves the previous digits in the buffer; only the text around them changes.
    // Pass null for a text that shows no number.
    if (count != nullptr) kit::unicode::copy(repeatBuffer, count_size, count);
    repeatValue.invalidate();
}

void SettingsView::show_summary(const char16_t* flush, const char16_t* sample)
{
    kit::unicode::copy(summaryFlushBuffer, summary_size, flush);
    kit::unicode::copy(summarySampleBuffer, summary_size, sample);
    summaryText.invalidate();
}

void SettingsView::show_firmware(const char16_t* version, const char16_t* serial)
{
    kit::unicode::copy(firmwareBuffer, firmware_size, version);
    kit::unicode::copy(serialBuffer, serial_size, serial);
    firmwareText.invalidate();
}

void SettingsView::show_calibration(const char16_t* text, bool overdue)
{
    // Refreshed every second with the clock: drawn again only when it changes.
    const kit::Color colour = overdue ? kit::Color::rgb(255, 0, 0) : kit::Color::rgb(0, 0, 0);
    // Visibility is compared as well as the text, because the buffer keeps its old content while
    // hidden. If a text is shown, then null, then the same text again, the buffers match but
    // calibrationText is hidden, so it is still redrawn. A change of `overdue` alone also counts,
    // through the colour.
    const bool same = text == nullptr ? uncalibratedText.isVisible() && !calibrationText.isVisible()
                                      : calibrationText.isVisible() && !uncalibratedText.isVisible() &&
                                            calibrationText.getColor() == colour &&
                                            std::u16string_view(calibrationBuffer) == std::u16string_view(text);
    if (same) return;
    // Both are invalidated while the old one is still visible, so the area it leaves is redrawn
    // too.
    calibrationText.invalidate();
    uncalibratedText.invalidate();
    calibrationText.setVisible(false);
    uncalibratedText.setVisible(false);
    if (text == nullptr) {
        uncalibratedText.setVisible(true);
        uncalibratedText.invalidate();
        return;
    }
    kit::unicode::copy(calibrationBuffer, calibration_size, text);
    calibrationText.setColor(colour);
    calibrationText.setVisible(true);
    calibrationText.invalidate();
}

void SettingsView::show_test_type(kit::TypedTextId text)
{
    testTypeText.setTypedText(kit::TypedText(text));
    testTypeText.invalidate();
}

void SettingsView::show_format_name(kit::TypedTextId text)
{
    resultFormatText.setTypedText(kit::TypedText(text));
    resultFormatText.invalidate();
}

void SettingsView::show_printer(bool present)
{
    printerImage.setVisible(present);
    printerReadyImage.setVisible(present);
    // Without a printer the button takes no touches, so it cannot open the print panel.
    printingButton.setTouchable(present);
    printerImage.invalidate();
    printerReadyImage.invalidate();
}

void SettingsView::follow_wifi_status(const WifiModuleStatus& now)
{
    if (wifiPanel.take_redraw_pending()) wifiPanel.invalidate();
    // A reference to the panel's own copy, not a local one: assigning it below updates the panel
    // before refresh_status runs.
    WifiModuleStatus& copy = wifiPanel.status_copy();
    // Only link state, address and network name decide whether to refresh; the whole status is
    // then copied. strncmp stops at the terminator, so leftover bytes behind a shorter name do not
    // count as a change.
    if (copy.link_state != now.link_state || std::strncmp(copy.sta_ip, now.sta_ip, sizeof now.sta_ip) != 0 ||
        std::strncmp(copy.ssid, now.ssid, sizeof now.ssid) != 0) {
        copy = now;
        wifiPanel.refresh_status();
    }
}

// Arranges the remaining rows in two columns at x 160 and 580, in steps of 100 from y 100. Nothing
// in this method restores the other layout.
void SettingsView::use_wrd6_layout(bool wifi)
{
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (kit::Drawable* d :
         {static_cast<kit::Drawable*>(&resultLabelRow), static_cast<kit::Drawable*>(&resultFormatRow),
          static_cast<kit::Drawable*>(&testTypeRow), static_cast<kit::Drawable*>(&bottleGroup),
          static_cast<kit::Drawable*>(&continuousGroup), static_cast<kit::Drawable*>(&sampleRow)}) {
        d->setVisible(false);
    }
    rhRow.setXY(160, 100);
    dateTimeRow.setXY(160, 200);
    diagnosticsRow.setXY(160, 300);
    limitsRow.setXY(160, 400);
    languageRow.setXY(580, 100);
    simulationRow.setXY(580, 200);
    printingRow.setXY(580, 300);
    eraseLogRow.setXY(580, 400);
    // The icon rows show their captions beside the buttons.
    limitsRow.setWidth(380);
    // 380 wide from x 580 ends at 960; limitsRow, starting at 160, ends at 540, 40 short of the
    // second column.
    printingRow.setWidth(380);
    eraseLogRow.setWidth(380);
    limitsCaption.setVisible(true);
    printingCaption.setVisible(true);
    eraseLogCaption.setVisible(true);
    wifiGroup.setVisible(wifi);
    getRootContainer().invalidate();
}

// `done` is passed by reference and runs after this method has returned, so its owner must keep it
// alive until the entry is finished.
void SettingsView::open_keyboard(kit::TypedTextId prompt, kit::GenericCallback<>& done, const char16_t* initial)
{
    keyboard.set_title(prompt);
    keyboard.show_for_input(done, initial);
    keyboard.invalidate();
}

void SettingsView::eraseLogClicked()
{
    yesNoDialog.set_message(TextId::erase_log_question);
    yesNoDialog.set_answer_callback(eraseAnswerCallback);
    yesNoDialog.set_keep_open(false);
    yesNoDialog.show();
    yesNoDialog.invalidate();
}

void SettingsView::eraseAnswered(bool yes)
{
    // Only YES reaches the presenter; NO changes nothing.
    if (yes && presenter_) presenter_->erase_log();
}

void SettingsView::wifiButtonClicked()
{
    wifiPanel.show();
    wifiPanel.invalidate();
}

void SettingsView::dateTimeRowClicked()
{
    dateTimeSetter.show();
    dateTimeSetter.invalidate();
}

void SettingsView::resultFormatClicked()
{
    formatChooser.show(current_settings().reporting_format);
    formatChooser.invalidate();
}

void SettingsView::testTypeClicked()
{
    testTypeChooser.show(current_settings().test_type);
    testTypeChooser.invalidate();
}

void SettingsView::languageClicked()
{
    // Unlike the other two choosers, this one is not given the current value here: the view
    // selects it in setupScreen, which runs again when a new language rebuilds the screen.
    languageChooser.show();
    languageChooser.invalidate();
}

void SettingsView::formatChosen(int32_t format)
{
    if (presenter_) presenter_->choose_format(format);
}

void SettingsView::testTypeChosen(int32_t type)
{
    if (presenter_) presenter_->choose_test_type(type);
}

void SettingsView::languageChosen(int32_t language)
{
    if (presenter_) presenter_->choose_language(language);
}

void SettingsView::printingClicked()
{
    printPanel.setVisible(true);
    printPanel.setTouchable(true);
    printPanel.invalidate();
}

void SettingsView::printPanelCloseClicked()
{
    // Nothing is stored on closing, since each print option is written when it is toggled.
    printPanel.setVisible(false);
    printPanel.invalidate();
}
