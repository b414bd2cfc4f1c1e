#include "screens/main/MainPresenter.h"

#include <algorithm>
#include <span>

#include "app/FrontendApplication.h"
#include "codes/CodeStandards.h"
#include "codes/TestVolumes.h"
#include "codes/Utf16Writer.h"
#include "model/DeviceRecords.h"
#include "model/Model.h"
#include "model/ResultLabel.h"
#include "model/SimulatedDevice.h"
#include "screens/main/MainView.h"
#include "ui/date_text.h"
#include "ui/detail_mode.h"
#include "ui/device_name_entry.h"
#include "ui/fluid_required.h"
#include "ui/history_indices.h"
#include "ui/pressure_text.h"
#include "ui/progress_bar.h"
#include "ui/reporting_format.h"
#include "ui/result_display.h"
#include "ui/start_label.h"

namespace {


constexpr kit::TypedTextId celsius_text = 138;        // "<> ºC"
constexpr kit::TypedTextId fahrenheit_text = 199;     // "<> ºF"
constexpr kit::TypedTextId label_entry_title = 205;   // "Enter the text to be used to label ..."
constexpr kit::TypedTextId fluid_entry_title = 355;   // "How much media is available to test? ..."
constexpr kit::TypedTextId bottle_notice_text = 358;  // "No manual Flush available when bottle ..."
constexpr kit::TypedTextId bottle_flush_text = 357;   // "Bottle sample test selected. ..."

constexpr int fluid_entry_size = 128;

// A reading in hundredths as the 16-bit value its limits are compared with.


} // namespace

MainPresenter::MainPresenter(MainView& v) : view(v), current_(&state.current_result) {}

DeviceSettings& MainPresenter::settings_() { return model->device_settings(); }
DeviceState& MainPresenter::state_() { return model->device_state(); }

int32_t MainPresenter::shownFormat()
{
    return reporting_format_from_record(historyMode_ ? model->selected_result().reporting_format
                                                     : settings_().reporting_format);
}

uint32_t MainPresenter::shownFlags()
{
    return historyMode_ ? model->selected_result().ui_flags : settings_().ui_flags;
}

const uint8_t* MainPresenter::shownLimits()
{
    return historyMode_ ? model->selected_result().code_limits.data() : settings_().code_limits.data();
}

void MainPresenter::activate()
{
    view.sideMenu.bind(model);
    historyMode_ = false;
    current_ = &state_().current_result;

    view.labelText.setWildcard(settings_().device_name.data());
    view.labelText.invalidate();

    // Nothing is persisted, so storing the settings has nothing to do.
    settings_().custom_fluid_set = 0;
    refreshVolumes();

    notify_measuring_changed((state_().status & status_result_active) != 0);
    notify_activity_changed();
    notify_progress_changed();
    notify_reporting_format_changed(settings_().reporting_format);
    notify_test_type_changed(settings_().test_type);
    notify_rh_changed();
    notify_rh_display_changed();
    notify_temperature_unit_changed();
    notify_pressure_unit_changed();

    view.historyPanel.setVisible(false);
    view.historyPanel.invalidate();
    model->set_selected_history_index(Model::no_history_index);
    view.historyList.refreshItems();  // rows bound before the selection was cleared

    notify_simulation_mode_changed();
    notify_printer_option_changed();
}

// ---- listener operations

void MainPresenter::notify_rh_display_changed()
{
    const bool water = (shownFlags() & ui_show_water_content) != 0;
    const bool temperature = water || (settings_().hw_options & hw_show_temperature) != 0;
    view.temperatureIcon.setVisible(temperature);
    view.temperatureText.setVisible(temperature);
    view.humidityIcon.setVisible(water);
    view.humidityText.setVisible(water);
    view.temperatureContainer.invalidate();
    view.humidityContainer.invalidate();
}

void MainPresenter::notify_simulation_mode_changed()
{
    view.simulationMark.setVisible(false);
    view.simulationMarkTop.setVisible(false);
    view.simulationMark.invalidate();
    view.simulationMarkTop.invalidate();
}

void MainPresenter::notify_temperature_unit_changed()
{
    notify_temperature_changed();
    const bool fahrenheit = (settings_().display_flags & display_fahrenheit) != 0;
    view.temperatureText.setTypedText(kit::TypedText(fahrenheit ? fahrenheit_text : celsius_text));
    view.temperatureText.invalidate();
    view.historyList.refreshItems();
}

void MainPresenter::notify_pressure_unit_changed() { notify_pressure_changed(); }

void MainPresenter::notify_test_type_changed(int test_type)
{
    view.testTypeText.setTypedText(kit::TypedText(test_type_text(test_type)));
    view.testTypeText.invalidate();
    refreshVolumes();
    refreshFlushButton();

    const DeviceSettings& s = settings_();
    if (test_type == test_bottle && !model->bottle_notice_shown() && (s.ui_flags & ui_manual_bottle_sample) == 0) {
        view.infoDialog.show_text(bottle_notice_text);
        if ((s.display_flags & display_diagnostics) != 0) view.infoDialog.setVisible(false);
        view.flushButton.setLabelColor(kit::Color::rgb(0, 0, 0));
        view.flushButton.invalidate();
        view.infoDialog.invalidate();
        model->set_bottle_notice_shown(true);
    }
}

void MainPresenter::notify_activity_changed()
{
    const ButtonLabel label = start_label(state_().activity);
    view.startButton.setLabelText(kit::TypedText(label.text));
    view.startButton.setLabelColor(label.colour);
    view.startButton.setTouchable(true);
    view.startButton.invalidate();
    refreshFlushButton();
}

void MainPresenter::refreshFlushButton()
{
    const DeviceSettings& s = settings_();
    const bool bottle = s.test_type == test_bottle && (s.ui_flags & ui_manual_bottle_sample) == 0;
    const FlushButtonLook look = flush_button_look(state_().activity, state_().status, bottle);
    view.flushButton.setLabelText(kit::TypedText(look.text));
    view.flushButton.setLabelColor(look.colour);
    view.flushButton.setTouchable(look.touchable);
    view.flushButton.invalidate();
}

void MainPresenter::notify_manual_flush_changed() { notify_activity_changed(); }

void MainPresenter::notify_progress_changed()
{
    view.progressBar.setWidth(progress_bar_width(view.startButton.getWidth(), state_().progress_permille));
    view.progressBar.invalidate();
    view.startButton.invalidate();
}

void MainPresenter::notify_pressure_switch_changed() { notify_pressure_changed(); }
void MainPresenter::notify_sample_volume_changed() { refreshVolumes(); }
void MainPresenter::notify_flush_time_changed() { refreshVolumes(); }

void MainPresenter::refreshVolumes()
{
    format_test_volumes(settings_(), view.volumesFlushBuffer, MainView::volumes_buffer_size, view.volumesSampleBuffer,
                        MainView::volumes_buffer_size);
    view.volumesText.invalidate();
}

void MainPresenter::notify_animation_tick() { view.keyboard.repeat_tick(); }

void MainPresenter::notify_reporting_format_changed(int format)
{
    const int32_t f = reporting_format_from_record(format);
    view.formatTitle.setTypedText(kit::TypedText(format_name_text(f)));
    view.formatTitle.invalidate();
    view.detailedCounts.setFormat(f);
    view.detailedCounts.invalidate();
    notify_result();
}

void MainPresenter::notify_rh_changed()
{
    view.humidityText.setColor(humidity_reading(*current_, view.humidityBuffer, MainView::humidity_buffer_size));
    view.humidityText.invalidate();
}

void MainPresenter::notify_temperature_changed()
{
    const bool fahrenheit = (settings_().display_flags & display_fahrenheit) != 0;
    view.temperatureText.setColor(
        temperature_reading(*current_, fahrenheit, view.temperatureBuffer, MainView::temperature_buffer_size));
    view.temperatureText.invalidate();
}

void MainPresenter::notify_pressure_changed()
{
    const DeviceSettings& s = settings_();
    const float bar = historyMode_ ? current_->pressure_bar : state_().pressure_bar;
    const bool closed = historyMode_ ? true : state_().pressure_switch == 1;
    const bool in_use = (s.hw_options & hw_pressure_switch) != 0;
    const bool text = format_pressure(view.pressureBuffer, MainView::pressure_buffer_size, bar,
                                      (s.display_flags & display_psi) != 0);
    const PressureIcons icons = pressure_icons(text, in_use, closed);
    view.pressureIcon.setVisible(icons.pressure);
    view.switchClosedIcon.setVisible(icons.switch_closed);
    view.switchOpenIcon.setVisible(icons.switch_open);
    view.pressureIcon.invalidate();
    view.switchClosedIcon.invalidate();
    view.switchOpenIcon.invalidate();
    view.pressureText.invalidate();
}

void MainPresenter::notify_result()
{
    const int32_t format = shownFormat();
    const bool letters = (shownFlags() & ui_exclude_size_a) != 0;
    const std::span<const uint8_t, 64> limits(shownLimits(), 64);
    const MeasurementResult& r = *current_;

    compute_codes(codes_, r.counts, uint32_t(format), letters);
    fill_result_code_texts(view.codeText, view.classText, format, limits, codes_, result_shown(r), letters);

    refreshDetails();
    notify_temperature_changed();
    notify_rh_changed();

    const int32_t count = fill_history_indices(model->history_indices(), result_history.size());
    model->set_history_index_count(count);
    view.historyList.setNumberOfItems(int16_t(model->history_index_count()));
    view.historyList.invalidate();
}

void MainPresenter::refreshDetails()
{
    const int32_t format = shownFormat();
    const std::span<const uint8_t, 64> limits(shownLimits(), 64);
    view.graph.setVisible(false);
    view.detailedCounts.setVisible(false);
    view.detailContainer.invalidate();

    const std::array<kit::Color, 8> colours = detail_colours(format, limits, codes_);
    const int32_t mode = settings_().detail_mode;
    if (mode == detail_counts) {
        view.detailedCounts.counts = current_->counts;
        view.detailedCounts.setColours(colours);
        view.detailedCounts.updateCounts();
        view.detailedCounts.setVisible(true);
        view.detailedCounts.invalidate();
    } else {
        view.graph.showCodes(codes_, format, detail_shows_curve(mode, format), colours);
    }
}

void MainPresenter::notify_measuring_changed(bool)
{
    notify_rh_changed();
    notify_temperature_changed();
}

void MainPresenter::notify_pressure_switch_option_changed() { notify_pressure_changed(); }

void MainPresenter::notify_printer_option_changed()
{
    view.printButton.setVisible((settings_().hw_options & hw_printer) != 0);
    view.printButton.invalidate();
}

void MainPresenter::notify_assert_message(const char* text)
{
    if (view.setupDone()) view.assertDialog.show_message(text);
}

void MainPresenter::notify_displayed_format_changed()
{
    notify_reporting_format_changed(current_->reporting_format);
}

// ---- click areas

void MainPresenter::leaveHistory()
{
    if (FrontendApplication* app = FrontendApplication::instance()) app->goto_main_screen();
}

void MainPresenter::testTypeClicked()
{
    if (historyMode_) {
        leaveHistory();
        return;
    }
    view.testTypeChooser.show();
}

void MainPresenter::formatTitleClicked()
{
    view.formatChooser.show_for(historyMode_ ? &model->selected_result().reporting_format
                                             : &settings_().reporting_format);
}

void MainPresenter::labelClicked()
{
    if (historyMode_) {
        leaveHistory();
        return;
    }
    keyboardDoneCallback = kit::Callback<MainPresenter>(this, &MainPresenter::labelEntered);
    view.keyboard.set_title(label_entry_title);
    view.keyboard.show_for_input(keyboardDoneCallback, settings_().device_name.data());
}

void MainPresenter::labelEntered()
{
    store_device_name(settings_().device_name, view.keyboard.buffer());
    view.keyboard.hide();
    view.labelText.invalidate();
}

void MainPresenter::simulationMarkClicked()
{
    if (historyMode_) {
        leaveHistory();
        return;
    }
    settings_().ui_flags &= ~ui_simulation;
    notify_simulation_mode_changed();
}

void MainPresenter::temperatureAreaPressed() { settings_().display_flags ^= display_fahrenheit; }
void MainPresenter::pressureAreaPressed() { settings_().display_flags ^= display_psi; }

void MainPresenter::detailAreaPressed()
{
    settings_().detail_mode = next_detail_mode(settings_().detail_mode, shownFormat());
    refreshDetails();
    view.detailedCounts.invalidate();
    view.graph.invalidate();
}

void MainPresenter::startButtonPressed()
{
    if (historyMode_) {
        leaveHistory();
        return;
    }
    DeviceSettings& s = settings_();
    const int32_t activity = state_().activity;
    if (activity == activity_idle && s.test_type == test_bottle) {
        s.custom_fluid_set = 0;
        notify_sample_volume_changed();
        if ((s.display_flags & display_diagnostics) != 0) {
            device_command = command_start_test;
            return;
        }
        view.startBottleConfirmation(fluid_required_ml(s));
        return;
    }
    device_command = activity == activity_idle ? command_start_test : command_stop_test;
}

void MainPresenter::flushButtonPressed()
{
    if (historyMode_) {
        leaveHistory();
        return;
    }
    const DeviceSettings& s = settings_();
    if (s.test_type != test_bottle || (s.ui_flags & ui_manual_bottle_sample) != 0) {
        device_command =
            (state_().status & status_manual_flush) != 0 ? command_stop_manual_flush : command_start_manual_flush;
        return;
    }
    view.infoDialog.show_text(bottle_flush_text);
    view.infoDialog.invalidate();
}

void MainPresenter::askForFluid()
{
    keyboardDoneCallback = kit::Callback<MainPresenter>(this, &MainPresenter::fluidEntered);
    char16_t text[fluid_entry_size] = {};
    Utf16Writer(text, fluid_entry_size).number(settings_().custom_fluid_ml);
    view.keyboard.set_title(fluid_entry_title);
    view.keyboard.show_for_input(keyboardDoneCallback, text);
}

void MainPresenter::fluidEntered()
{
    DeviceSettings& s = settings_();
    s.custom_fluid_ml = typed_fluid_ml(view.keyboard.buffer());
    // The amount counts from its entry on: the Model derives the sample volume from it.
    s.custom_fluid_set = 1;
    view.keyboard.hide();
    notify_sample_volume_changed();
    view.startBottleConfirmation(float(s.custom_fluid_ml));
}

// ---- history

void MainPresenter::showHistoryItem(int16_t index)
{
    const int32_t h = history_entry(model->history_indices(), model->history_index_count(), index,
                                    result_history.size());
    if (h < 0) return;
    model->selected_result() = result_history[std::size_t(h)];
    model->set_selected_history_index(h);
    current_ = &model->selected_result();
    if (!historyMode_) {
        historyMode_ = true;
        view.historyPanel.setVisible(true);
        view.historyPanel.invalidate();
    }
    format_date_time(view.historyDateBuffer, MainView::history_date_buffer_size, current_->timestamp,
                     settings_().utc_offset);
    view.historyDateText.invalidate();

    notify_reporting_format_changed(current_->reporting_format);
    notify_pressure_changed();

    read_result_label(historyLabel_, history_label_size, current_->device_name);
    view.labelText.setWildcard(historyLabel_);
    view.labelText.invalidate();
    view.historyList.refreshItems();
}
