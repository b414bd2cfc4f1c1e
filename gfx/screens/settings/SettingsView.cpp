#include "screens/settings/SettingsView.h"

#include "ui/navigation.h"
#include "model/DeviceRecords.h"
#include "model/Model.h"
#include "texts/TextIds.h"

namespace {


const DeviceSettings& current_settings()
{
    Model* m = Model::instance();
    return m ? m->device_settings() : settings;
}

} // namespace

SettingsView::SettingsView()
{
    dateTimeSetter.set_keyboard(&keyboard);
    if (current_settings().hw_options & hw_wifi) {
        wifiPanel.set_keyboard(&keyboard);
    } else {
        wifiIndicator.setVisible(false);
    }
}

void SettingsView::setupScreen()
{
    SettingsViewBase::setupScreen();
    // The test type chooser opens on the current type (selecting it writes
    // the same type and leaves the chooser hidden).
    testTypeChooser.select_type(current_settings().test_type);
    keyboard.setPosition(0, 0, 945, 600);
    keyboard.setName("keyboard");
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
    return sampleSlider;
}

void SettingsView::eraseLogClicked()
{
    yesNoDialog.set_message(TextId::erase_log_question);
    yesNoDialog.set_answer_callback(eraseAnswerCallback);
    yesNoDialog.set_keep_open(false);
    yesNoDialog.show();
    yesNoDialog.invalidate();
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
    Model* m = Model::instance();
    formatChooser.show_for(m ? &m->device_settings().reporting_format : &settings.reporting_format);
    formatChooser.invalidate();
}

void SettingsView::testTypeClicked()
{
    testTypeChooser.show();
    testTypeChooser.invalidate();
}

void SettingsView::languageClicked()
{
    languageChooser.show();
    languageChooser.invalidate();
}

void SettingsView::printingClicked()
{
    printPanel.setVisible(true);
    printPanel.setTouchable(true);
    printPanel.invalidate();
}

void SettingsView::printPanelCloseClicked()
{
    printPanel.setVisible(false);
    printPanel.invalidate();
}
