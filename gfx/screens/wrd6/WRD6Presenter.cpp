#include "screens/wrd6/WRD6Presenter.h"

#include <algorithm>
#include <array>
#include <span>

#include "codes/CodeStandards.h"
#include "codes/TestVolumes.h"
#include "model/DeviceRecords.h"
#include "model/Model.h"
#include "model/SimulatedDevice.h"
#include "screens/wrd6/WRD6View.h"
#include "ui/device_name_entry.h"
#include "ui/fluid_required.h"
#include "ui/progress_bar.h"
#include "ui/reporting_format.h"
#include "ui/result_display.h"
#include "ui/start_label.h"
#include "texts/TextIds.h"

namespace {



// The rings of the pictogram: the port in use is green, the other grey.
constexpr kit::Color port_in_use = kit::Color::rgb(162, 252, 129);
constexpr kit::Color port_unused = kit::Color::rgb(184, 184, 184);

// A reading in hundredths as the 16-bit value its limits are compared with.


void show(kit::Drawable& d, bool visible)
{
    d.setVisible(visible);
    d.invalidate();
}

} // namespace

WRD6Presenter::WRD6Presenter(WRD6View& v) : view(v), current_(&state.current_result) {}

DeviceSettings& WRD6Presenter::settings_() { return model->device_settings(); }
DeviceState& WRD6Presenter::state_() { return model->device_state(); }

void WRD6Presenter::activate()
{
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

    model->set_selected_history_index(Model::no_history_index);

    notify_simulation_mode_changed();
    notify_printer_option_changed();
}

// ---- listener operations

void WRD6Presenter::notify_rh_display_changed()
{
    const DeviceSettings& s = settings_();
    const bool water = (s.ui_flags & ui_show_water_content) != 0;
    const bool temperature = water || (s.hw_options & hw_show_temperature) != 0;
    view.temperatureIcon.setVisible(temperature);
    view.temperatureText.setVisible(temperature);
    view.humidityIcon.setVisible(water);
    view.humidityText.setVisible(water);
    view.temperatureContainer.invalidate();
    view.humidityContainer.invalidate();
}

void WRD6Presenter::notify_simulation_mode_changed()
{
    show(view.simulationMark, false);
    show(view.simulationMarkLower, false);
}

void WRD6Presenter::notify_temperature_unit_changed()
{
    notify_temperature_changed();
    const bool fahrenheit = (settings_().display_flags & display_fahrenheit) != 0;
    view.temperatureText.setTypedText(kit::TypedText(fahrenheit ? TextId::fahrenheit_value : TextId::celsius_value));
    view.temperatureText.invalidate();
}

void WRD6Presenter::notify_test_type_changed(int test_type)
{
    refreshVolumes();
    refreshFlushButton();
    show(view.continuousToggle, test_type != test_bottle);
    refreshSamplePort(test_type);
    view.continuousToggle.forceState(test_type == test_online_continuous);
    view.continuousToggle.invalidate();
}

void WRD6Presenter::refreshSamplePort(int32_t test_type)
{
    sample_port_toggle& p = view.samplePortToggle;
    const bool bottle = test_type == test_bottle;
    p.lowerPortRingPainter.setColor(bottle ? port_unused : port_in_use);
    p.middlePortRingPainter.setColor(bottle ? port_in_use : port_unused);
    p.lowerPortLabel.setVisible(!bottle);
    p.lowerArrow.setVisible(!bottle);
    p.middlePortIcon.setVisible(!bottle);
    p.onlineTitle.setVisible(!bottle);
    p.lowerPortIcon.setVisible(bottle);
    p.middlePortLabel.setVisible(bottle);
    p.middleArrow.setVisible(bottle);
    p.offlineTitle.setVisible(bottle);
    p.invalidate();
}

void WRD6Presenter::refreshSamplePortActivity()
{
    sample_port_toggle& p = view.samplePortToggle;
    const bool idle = state_().activity == activity_idle;
    p.setTouchable(idle);
    const uint8_t alpha = idle ? 255 : busy_port_alpha;
    kit::Drawable* const parts[] = {
        &p.tubeOuter,  &p.lowerPortRing,  &p.lowerPortIcon,   &p.lowerPortLabel, &p.middlePortRing, &p.middleArrow,
        &p.middlePortIcon, &p.middlePortLabel, &p.topPortRing, &p.topPortIcon, &p.topPortLabel, &p.onlineTitle,
        &p.offlineTitle, &p.lowerArrow, &p.topArrow,
    };
    for (kit::Drawable* part : parts) part->setAlpha(alpha);
    p.invalidate();
}

void WRD6Presenter::notify_activity_changed()
{
    const ButtonLabel label = start_label(state_().activity, true);
    view.startButton.setLabelText(kit::TypedText(label.text));
    view.startButton.setLabelColor(label.colour);
    view.startButton.setTouchable(true);
    view.startButton.invalidate();
    refreshFlushButton();
    refreshSamplePortActivity();
}

void WRD6Presenter::refreshFlushButton()
{
    const DeviceSettings& s = settings_();
    view.flushButton.setVisible(true);
    const bool bottle = s.test_type == test_bottle && (s.hw_options & hw_wrd6) == 0;
    const FlushButtonLook look = flush_button_look(state_().activity, state_().status, bottle);
    view.flushButton.setLabelText(kit::TypedText(look.text));
    view.flushButton.setLabelColor(look.colour);
    view.flushButton.setTouchable(look.touchable);
    view.flushButton.invalidate();
}

void WRD6Presenter::notify_manual_flush_changed() { notify_activity_changed(); }

void WRD6Presenter::notify_progress_changed()
{
    view.progressBar.setWidth(progress_bar_width(view.startButton.getWidth(), state_().progress_permille));
    view.progressBar.invalidate();
    view.startButton.invalidate();
}

void WRD6Presenter::notify_sample_volume_changed() { refreshVolumes(); }
void WRD6Presenter::notify_flush_time_changed() { refreshVolumes(); }

void WRD6Presenter::refreshVolumes()
{
    format_test_volumes(settings_(), view.volumesFlushBuffer, WRD6View::volumes_buffer_size, view.volumesSampleBuffer,
                        WRD6View::volumes_buffer_size);
    const bool bottle = settings_().test_type == test_bottle;
    view.volumesText.setVisible(bottle);
    view.bottleIcon.setVisible(bottle);
    view.testContainer.invalidate();
}

void WRD6Presenter::notify_animation_tick() { view.keyboard.repeat_tick(); }

void WRD6Presenter::notify_reporting_format_changed(int format)
{
    const int32_t f = reporting_format_from_record(format);
    view.formatTitle.setTypedText(kit::TypedText(format_name_text(f)));
    view.formatTitle.invalidate();
    view.detailedCounts.setFormat(f);
    view.detailedCounts.invalidate();
    notify_result();
}

void WRD6Presenter::notify_rh_changed()
{
    view.humidityText.setColor(humidity_reading(*current_, view.humidityBuffer, WRD6View::humidity_buffer_size));
    view.humidityText.invalidate();
}

void WRD6Presenter::notify_temperature_changed()
{
    const bool fahrenheit = (settings_().display_flags & display_fahrenheit) != 0;
    view.temperatureText.setColor(
        temperature_reading(*current_, fahrenheit, view.temperatureBuffer, WRD6View::temperature_buffer_size));
    view.temperatureText.invalidate();
}

void WRD6Presenter::notify_result()
{
    DeviceSettings& s = settings_();
    const int32_t format = reporting_format_from_record(s.reporting_format);
    const bool letters = (s.ui_flags & ui_exclude_size_a) != 0;
    const std::span<const uint8_t, 64> limits(s.code_limits.data(), 64);
    const MeasurementResult& r = *current_;

    compute_codes(codes_, r.counts, uint32_t(format), letters);
    fill_result_code_texts(view.codeText, view.classText, format, limits, codes_, result_shown(r), letters);

    // This screen has no graph: the count table is the only detail display.
    if ((s.hw_options & hw_wrd6) != 0) s.detail_mode = 0;

    view.detailedCounts.setVisible(false);
    const std::array<kit::Color, 8> colours = detail_colours(format, limits, codes_);
    view.detailedCounts.counts = r.counts;
    view.detailedCounts.setColours(colours);
    view.detailedCounts.updateCounts();
    view.detailedCounts.setVisible(true);
    view.detailedCounts.invalidate();

    notify_temperature_changed();
    notify_rh_changed();
}

void WRD6Presenter::notify_measuring_changed(bool)
{
    notify_rh_changed();
    notify_temperature_changed();
}

void WRD6Presenter::notify_printer_option_changed()
{
    show(view.printButton, (settings_().hw_options & hw_printer) != 0);
}

void WRD6Presenter::notify_assert_message(const char* text)
{
    if (view.setupDone()) view.assertDialog.show_message(text);
}

void WRD6Presenter::notify_displayed_format_changed()
{
    notify_reporting_format_changed(current_->reporting_format);
}

// ---- click areas and buttons

void WRD6Presenter::formatTitleClicked() { view.formatChooser.show_for(&settings_().reporting_format); }

void WRD6Presenter::labelClicked()
{
    keyboardDoneCallback = kit::Callback<WRD6Presenter>(this, &WRD6Presenter::labelEntered);
    view.keyboard.set_title(TextId::label_entry_title);
    view.keyboard.show_for_input(keyboardDoneCallback, settings_().device_name.data());
}

void WRD6Presenter::labelEntered()
{
    store_device_name(settings_().device_name, view.keyboard.buffer());
    view.keyboard.hide();
    view.labelText.invalidate();
}

void WRD6Presenter::simulationMarkClicked()
{
    settings_().ui_flags &= ~ui_simulation;
    notify_simulation_mode_changed();
}

void WRD6Presenter::temperatureAreaPressed() { settings_().display_flags ^= display_fahrenheit; }

void WRD6Presenter::samplePortPressed()
{
    DeviceSettings& s = settings_();
    s.test_type = s.test_type == test_bottle ? test_online : test_bottle;
    // A test that runs on the other port cannot go on.
    if (state_().activity != activity_idle) device_command = command_stop_test;
    notify_test_type_changed(s.test_type);
}

void WRD6Presenter::continuousToggled()
{
    DeviceSettings& s = settings_();
    s.test_type = s.test_type == test_online_continuous ? test_online : test_online_continuous;
    notify_test_type_changed(s.test_type);
}

void WRD6Presenter::startButtonPressed()
{
    DeviceSettings& s = settings_();
    const int32_t activity = state_().activity;
    if (activity == activity_idle && s.test_type == test_bottle && !model->bottle_confirmed()) {
        s.custom_fluid_set = 0;
        notify_sample_volume_changed();
        view.startBottleConfirmation(fluid_required_ml(s));
        model->set_bottle_confirmed(true);
        return;
    }
    device_command = activity == activity_idle ? command_start_test : command_stop_test;
}

void WRD6Presenter::flushButtonPressed()
{
    if (model->bottle_notice_shown()) {
        device_command =
            (state_().status & status_manual_flush) != 0 ? command_stop_manual_flush : command_start_manual_flush;
        return;
    }
    view.infoDialog.show(dialog_info::Note::automatic_flush);
    view.infoDialog.invalidate();
    model->set_bottle_notice_shown(true);
}
