/*
 * Holds the logic the results screens share: it reads the device settings, the device state and
 * the current result, and hands finished texts, colours and flags to the view. activate brings the
 * whole screen up to date, after which each notify method refreshes the part that depends on what
 * changed. Derived presenters redirect the display through the virtual shown... methods and
 * current_. User actions write settings or put a command into device_command, and the screen
 * follows with the notifications.
 */
#include "screens/results/ResultsPresenter.h"

#include <array>
#include <span>

#include "codes/CodeStandards.h"
#include "ui/test_volumes.h"
#include "model/DeviceRecords.h"
#include "model/Model.h"
#include "model/SimulatedDevice.h"
#include "screens/results/ResultsView.h"
#include "ui/device_name_entry.h"
#include "ui/fluid_required.h"
#include "ui/reporting_format.h"
#include "ui/result_display.h"
#include "ui/start_label.h"
#include "texts/TextIds.h"

namespace {

constexpr int volumes_size = ResultsView::volumes_text_size;
constexpr int reading_size = ResultsView::reading_text_size;

}  // namespace

// The model is not used yet, so current_ starts at the global state's result; activate points it
// to the result in the model's state.
ResultsPresenter::ResultsPresenter(ResultsView& v, bool drain_states)
    : view(v), current_(&state.current_result), drainStates_(drain_states)
{}

// Both accessors dereference the model unchecked, so it must be set before activate or any
// notification runs.
DeviceSettings& ResultsPresenter::settings_() { return model->device_settings(); }
DeviceState& ResultsPresenter::state_() { return model->device_state(); }

// These defaults show the live settings; an override can supply those of another result. The
// format comes as a reference because the format chooser writes its choice back through it. The
// limits must point to at least 64 bytes, since notify_result makes a span of that length.
int32_t& ResultsPresenter::shownFormatRecord() { return settings_().reporting_format; }
uint32_t ResultsPresenter::shownFlags() { return settings_().ui_flags; }
const uint8_t* ResultsPresenter::shownLimits() { return settings_().code_limits.data(); }
int32_t ResultsPresenter::shownFormat() { return reporting_format_from_record(shownFormatRecord()); }

void ResultsPresenter::activate()
{
    // Must come first: the readings and codes refreshed below are all taken from *current_.
    current_ = &state_().current_result;
    view.show_label(settings_().device_name.data());

    // Nothing is persisted, so storing the settings has nothing to do.
    settings_().custom_fluid_set = 0;
    // Runs after custom_fluid_set is cleared, so the volumes are formatted from the settings as
    // they then stand.
    refreshVolumes();

    notify_measuring_changed((state_().status & status_result_active) != 0);
    notify_activity_changed();
    notify_progress_changed();
    notify_reporting_format_changed(settings_().reporting_format);
    notify_test_type_changed(settings_().test_type);
    notify_rh_changed();
    notify_rh_display_changed();
    notify_temperature_unit_changed();
    activateOwnParts();
    notify_simulation_mode_changed();
    notify_printer_option_changed();
}

// ---- listener operations

void ResultsPresenter::notify_rh_display_changed()
{
    const bool water = (shownFlags() & ui_show_water_content) != 0;
    // Water content brings the temperature row with it: if only the water flag is set, both rows
    // show. If only the hardware option is set, the temperature shows alone.
    const bool temperature = water || (settings_().hw_options & hw_show_temperature) != 0;
    view.show_reading_rows(temperature, water);
}

void ResultsPresenter::notify_simulation_mode_changed() { view.hide_simulation_marks(); }

void ResultsPresenter::notify_temperature_unit_changed()
{
    notify_temperature_changed();
    view.show_temperature_unit((settings_().display_flags & display_fahrenheit) != 0);
}

// The start label and the look of the flush button both depend on the activity, so they are
// refreshed together.
void ResultsPresenter::notify_activity_changed()
{
    view.show_start_button(start_label(state_().activity, drainStates_));
    refreshFlushButton();
}

void ResultsPresenter::refreshFlushButton()
{
    view.show_flush_button(flush_button_look(state_().activity, state_().status, bottleFlush()));
}

void ResultsPresenter::notify_manual_flush_changed() { notify_activity_changed(); }

void ResultsPresenter::notify_progress_changed() { view.show_progress(state_().progress_permille); }

void ResultsPresenter::notify_sample_volume_changed() { refreshVolumes(); }
void ResultsPresenter::notify_flush_time_changed() { refreshVolumes(); }

void ResultsPresenter::refreshVolumes()
{
    char16_t flush[volumes_size];
    char16_t sample[volumes_size];
    // Both texts are built in local buffers that end with this method, so the view must not keep
    // the pointers.
    format_test_volumes(settings_(), flush, volumes_size, sample, volumes_size);
    view.show_volumes(flush, sample);
}

void ResultsPresenter::notify_animation_tick() { view.keyboard_repeat_tick(); }

void ResultsPresenter::notify_reporting_format_changed(int format)
{
    // The title follows the argument, but notify_result takes the format of the codes from
    // shownFormatRecord(). A caller that passes some other record gets a title that differs from
    // the codes.
    view.show_format(reporting_format_from_record(format));
    notify_result();
}

void ResultsPresenter::notify_rh_changed()
{
    char16_t text[reading_size];
    const kit::Color colour = humidity_reading(*current_, text, reading_size);
    view.show_humidity(text, colour);
}

void ResultsPresenter::notify_temperature_changed()
{
    const bool fahrenheit = (settings_().display_flags & display_fahrenheit) != 0;
    char16_t text[reading_size];
    const kit::Color colour = temperature_reading(*current_, fahrenheit, text, reading_size);
    view.show_temperature(text, colour);
}

void ResultsPresenter::notify_result()
{
    // Format, letters and limits all come through the virtual methods, so title, codes and limits
    // can belong to a stored result instead of the live settings.
    const int32_t format = shownFormat();
    const bool letters = (shownFlags() & ui_exclude_size_a) != 0;
    const std::span<const uint8_t, 64> limits(shownLimits(), 64);
    const MeasurementResult& r = *current_;

    // codes_ is a member and is filled before refreshDetails runs, so that the detail display can
    // work from the same codes as the code panel.
    compute_codes(codes_, r.counts, uint32_t(format), letters);
    view.show_codes(format, limits, codes_, result_shown(r), letters);

    refreshDetails();
    notify_temperature_changed();
    notify_rh_changed();
}

// The flag itself is not used; both readings are simply formatted again from the current result.
void ResultsPresenter::notify_measuring_changed(bool)
{
    notify_rh_changed();
    notify_temperature_changed();
}

void ResultsPresenter::notify_printer_option_changed()
{
    view.show_print_button((settings_().hw_options & hw_printer) != 0);
}

void ResultsPresenter::notify_assert_message(const char* text) { view.show_assert_message(text); }

void ResultsPresenter::notify_displayed_format_changed()
{
    // Passes the format recorded with the result, not the one in the settings.
    notify_reporting_format_changed(current_->reporting_format);
}

// ---- click areas and buttons

void ResultsPresenter::formatTitleClicked()
{
    // Remembers which record the chooser was opened for. The choice then goes to that record even
    // if shownFormatRecord() returns another one by that time, so the record must outlive the open
    // chooser.
    chooserFormatRecord_ = &shownFormatRecord();
    view.open_format_chooser(*chooserFormatRecord_);
}

void ResultsPresenter::formatChosen(int32_t format)
{
    // A choice without a remembered record is dropped. This only stores the value; title and codes
    // change with notify_reporting_format_changed.
    if (chooserFormatRecord_) *chooserFormatRecord_ = format;
}

void ResultsPresenter::testTypeChosen(int32_t type) { settings_().test_type = type; }

void ResultsPresenter::labelClicked()
{
    // Kept in a member so that it still exists when the keyboard reports the end of the entry,
    // long after this method has returned.
    keyboardDoneCallback = kit::Callback<ResultsPresenter>(this, &ResultsPresenter::labelEntered);
    view.open_keyboard(TextId::label_entry_title, keyboardDoneCallback, settings_().device_name.data());
}

void ResultsPresenter::labelEntered()
{
    // The text is read before the keyboard closes. The label is then shown from the stored name,
    // so it matches what was really kept.
    store_device_name(settings_().device_name, view.keyboard_text());
    view.close_keyboard();
    view.show_label(settings_().device_name.data());
}

void ResultsPresenter::simulationMarkClicked()
{
    settings_().ui_flags &= ~ui_simulation;
    notify_simulation_mode_changed();
}

// Flips the one unit bit, so a second press brings the first unit back. The reading is redrawn by
// notify_temperature_unit_changed.
void ResultsPresenter::temperatureAreaPressed() { settings_().display_flags ^= display_fahrenheit; }

// While idle the button starts a test, and in any other activity it stops one. An idle bottle test
// may need a confirmation first; then no command is given here, and bottleTestConfirmed gives it
// later.
void ResultsPresenter::startButtonPressed()
{
    DeviceSettings& s = settings_();
    const int32_t activity = state_().activity;
    if (activity == activity_idle && s.test_type == test_bottle && asksBeforeBottleTest()) {
        // An amount entered earlier must not carry over, so the flag is cleared before the volumes
        // are shown again and the required fluid is computed.
        s.custom_fluid_set = 0;
        notify_sample_volume_changed();
        confirmBottleTest(fluid_required_ml(s));
        return;
    }
    device_command = activity == activity_idle ? command_start_test : command_stop_test;
}

void ResultsPresenter::flushButtonPressed()
{
    // While a note is due it replaces the command: nothing is sent to the device.
    if (flushNeedsNote()) {
        showFlushNote();
        return;
    }
    // The status bit decides the direction, so the same button stops a manual flush that is
    // running and starts one otherwise.
    device_command =
        (state_().status & status_manual_flush) != 0 ? command_stop_manual_flush : command_start_manual_flush;
}

// Completes the path on which startButtonPressed returned early.
void ResultsPresenter::bottleTestConfirmed() { device_command = command_start_test; }
