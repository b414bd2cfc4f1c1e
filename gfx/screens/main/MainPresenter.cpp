/*
 * Runs the main screen in two modes: live, showing the device's state and settings, and history,
 * showing a copy of one stored result. The shown... accessors and notify_pressure_changed() pick
 * their source by historyMode_, so the same drawing code serves both. showHistoryItem() enters
 * history mode and activate() resets it; in between, clicks on the test type, label, simulation
 * mark, start and flush areas lead back to the main screen instead of acting. Shared behaviour
 * comes from ResultsPresenter, whose operations are called first where they are extended.
 */
#include "screens/main/MainPresenter.h"

#include <array>
#include <span>

#include "ui/navigation.h"
#include "codes/Utf16Writer.h"
#include "model/DeviceRecords.h"
#include "model/Model.h"
#include "model/ResultLabel.h"
#include "model/SimulatedDevice.h"
#include "screens/main/MainView.h"
#include "ui/date_text.h"
#include "ui/detail_mode.h"
#include "ui/fluid_required.h"
#include "ui/history_indices.h"
#include "ui/pressure_text.h"
#include "ui/result_display.h"
#include "ui/start_label.h"
#include "texts/TextIds.h"

namespace {


constexpr int fluid_entry_size = 128;

}  // namespace

// The same view is kept twice: the base class uses it for the shared parts, mainView for the
// operations only this screen has.
MainPresenter::MainPresenter(MainView& v) : ResultsPresenter(v, false), mainView(v) {}

// Returns a reference, so a write through it in history mode changes the selected copy and leaves
// the device settings as they are.
int32_t& MainPresenter::shownFormatRecord()
{
    return historyMode_ ? model->selected_result().reporting_format : settings_().reporting_format;
}

uint32_t MainPresenter::shownFlags() { return historyMode_ ? model->selected_result().ui_flags : settings_().ui_flags; }

const uint8_t* MainPresenter::shownLimits()
{
    return historyMode_ ? model->selected_result().code_limits.data() : settings_().code_limits.data();
}

// A bottle test takes its sample itself unless the sample is taken by hand:
// the flush button then only explains that there is no manual flush.
bool MainPresenter::bottleFlush()
{
    const DeviceSettings& s = settings_();
    return s.test_type == test_bottle && (s.ui_flags & ui_manual_bottle_sample) == 0;
}

void MainPresenter::activate()
{
    mainView.connect_side_menu(model);
    // Must come before the base class activates, so that everything it asks for is answered from
    // the live settings and not from an old selection.
    historyMode_ = false;
    ResultsPresenter::activate();
}

void MainPresenter::activateOwnParts()
{
    notify_pressure_unit_changed();
    mainView.show_history_panel(false);
    model->set_selected_history_index(Model::no_history_index);
    mainView.refresh_history_rows();  // rows bound before the selection was cleared
}

// ---- listener operations

void MainPresenter::notify_temperature_unit_changed()
{
    ResultsPresenter::notify_temperature_unit_changed();
    mainView.refresh_history_rows();
}

// Unit, switch state and switch option all affect the same text and icons, so each of these
// changes redraws the whole pressure display.
void MainPresenter::notify_pressure_unit_changed() { notify_pressure_changed(); }

void MainPresenter::notify_test_type_changed(int test_type)
{
    mainView.show_test_type(test_type_text(test_type));
    refreshVolumes();
    refreshFlushButton();

    const DeviceSettings& s = settings_();
    // The note appears once, until the model's flag is cleared, and only for bottle tests without
    // manual sampling. The test is made on the argument, not on settings_().test_type as in
    // bottleFlush().
    if (test_type == test_bottle && !model->bottle_notice_shown() && (s.ui_flags & ui_manual_bottle_sample) == 0) {
        // Diagnostics mode keeps the note hidden but counts it as shown.
        mainView.show_note(TextId::bottle_no_manual_flush, (s.display_flags & display_diagnostics) == 0);
        model->set_bottle_notice_shown(true);
    }
}

void MainPresenter::notify_pressure_switch_changed() { notify_pressure_changed(); }
void MainPresenter::notify_pressure_switch_option_changed() { notify_pressure_changed(); }

void MainPresenter::notify_pressure_changed()
{
    const DeviceSettings& s = settings_();
    const float bar = historyMode_ ? current_->pressure_bar : state_().pressure_bar;
    // A history result is drawn as if the switch were closed; the live switch state does not apply
    // to it.
    const bool closed = historyMode_ ? true : state_().pressure_switch == 1;
    const bool in_use = (s.hw_options & hw_pressure_switch) != 0;
    char16_t text[MainView::pressure_buffer_size];
    // The return value tells whether there is a pressure to show and also decides the icons, so
    // the text has to be formatted first.
    const bool shown = format_pressure(text, MainView::pressure_buffer_size, bar, (s.display_flags & display_psi) != 0);
    mainView.show_pressure(text, pressure_icons(shown, in_use, closed));
}

void MainPresenter::notify_result()
{
    ResultsPresenter::notify_result();
    // The index list is rebuilt from the current size of result_history, and the count is stored
    // in the model before the view is told, because showHistoryItem() looks up rows with both.
    const int32_t count = fill_history_indices(model->history_indices(), result_history.size());
    model->set_history_index_count(count);
    mainView.show_history_count(int16_t(model->history_index_count()));
}

void MainPresenter::refreshDetails()
{
    const int32_t format = shownFormat();
    // The fixed extent requires shownLimits() to point to at least 64 bytes: four groups of 16
    // limits.
    const std::span<const uint8_t, 64> limits(shownLimits(), 64);
    // Both kinds of detail are hidden first, so that switching between counts and graph leaves
    // only one of them visible.
    mainView.hide_details();

    const std::array<kit::Color, 8> colours = detail_colours(format, limits, codes_);
    const int32_t mode = settings_().detail_mode;
    if (mode == detail_counts) {
        view.show_counts(current_->counts, colours);
    } else {
        mainView.show_graph(codes_, format, detail_shows_curve(mode, format), colours);
    }
}

// ---- click areas

void MainPresenter::leaveHistory()
{
    if (Navigation* nav = navigation()) nav->goto_main_screen();
}

void MainPresenter::testTypeClicked()
{
    if (historyMode_) {
        leaveHistory();
        return;
    }
    mainView.open_test_type_chooser(settings_().test_type);
}

void MainPresenter::labelClicked()
{
    if (historyMode_) {
        leaveHistory();
        return;
    }
    ResultsPresenter::labelClicked();
}

void MainPresenter::simulationMarkClicked()
{
    if (historyMode_) {
        leaveHistory();
        return;
    }
    ResultsPresenter::simulationMarkClicked();
}

// Only the flag changes here; the pressure is redrawn by notify_pressure_unit_changed().
void MainPresenter::pressureAreaPressed() { settings_().display_flags ^= display_psi; }

void MainPresenter::detailAreaPressed()
{
    // The next mode depends on the format on display, which in history is the stored result's, but
    // the choice is saved in the device settings and so also holds for the live display.
    settings_().detail_mode = next_detail_mode(settings_().detail_mode, shownFormat());
    refreshDetails();
}

void MainPresenter::startButtonPressed()
{
    if (historyMode_) {
        leaveHistory();
        return;
    }
    ResultsPresenter::startButtonPressed();
}

// In diagnostics mode a bottle test starts without the dialogue.
void MainPresenter::confirmBottleTest(float required)
{
    if ((settings_().display_flags & display_diagnostics) != 0) {
        bottleTestConfirmed();
        return;
    }
    view.start_bottle_confirmation(required);
}

void MainPresenter::flushButtonPressed()
{
    if (historyMode_) {
        leaveHistory();
        return;
    }
    ResultsPresenter::flushButtonPressed();
}

void MainPresenter::showFlushNote() { mainView.show_note(TextId::bottle_flush_notice, true); }

void MainPresenter::askForFluid()
{
    // The callback is a member because the keyboard uses it after this function has returned.
    fluidDoneCallback = kit::Callback<MainPresenter>(this, &MainPresenter::fluidEntered);
    char16_t text[fluid_entry_size] = {};
    Utf16Writer(text, fluid_entry_size).number(settings_().custom_fluid_ml);
    view.open_keyboard(TextId::fluid_entry_title, fluidDoneCallback, text);
}

void MainPresenter::fluidEntered()
{
    DeviceSettings& s = settings_();
    // The text is read before the keyboard closes, and the amount is stored before the volume is
    // refreshed and the confirmation starts, since both rely on it.
    s.custom_fluid_ml = typed_fluid_ml(view.keyboard_text());
    // The amount counts from its entry on: the Model derives the sample volume from it.
    s.custom_fluid_set = 1;
    view.close_keyboard();
    notify_sample_volume_changed();
    view.start_bottle_confirmation(float(s.custom_fluid_ml));
}

// ---- history

void MainPresenter::showHistoryItem(int16_t index)
{
    // Translates the row in the list to a position in result_history. A negative answer means
    // there is no such entry, and the display stays as it was.
    const int32_t h =
        history_entry(model->history_indices(), model->history_index_count(), index, result_history.size());
    if (h < 0) return;
    // The result is copied into the model and current_ points to the copy, so changes made while
    // viewing do not reach result_history.
    model->selected_result() = result_history[std::size_t(h)];
    model->set_selected_history_index(h);
    current_ = &model->selected_result();
    // Picking another row while history is open only exchanges the contents; the panel is already
    // shown.
    if (!historyMode_) {
        historyMode_ = true;
        mainView.show_history_panel(true);
    }
    char16_t date[MainView::history_date_buffer_size];
    format_date_time(date, MainView::history_date_buffer_size, current_->timestamp, settings_().utc_offset);
    mainView.show_history_date(date);

    // These redraws come after historyMode_ and current_ are set, because they take their values
    // from them; called earlier, the pressure would still be the live one.
    notify_reporting_format_changed(current_->reporting_format);
    notify_pressure_changed();

    read_result_label(historyLabel_, history_label_size, current_->device_name);
    view.show_label(historyLabel_);
    // Done last, when the new selected index is in the model, so the rows are redrawn with the new
    // selection.
    mainView.refresh_history_rows();
}
