#include "screens/wrd6/WRD6Presenter.h"

#include <array>
#include <span>

#include "model/DeviceRecords.h"
#include "model/Model.h"
#include "model/SimulatedDevice.h"
#include "screens/wrd6/WRD6View.h"
#include "ui/result_display.h"

WRD6Presenter::WRD6Presenter(WRD6View& v) : ResultsPresenter(v, true), wrd6View(v) {}

void WRD6Presenter::activateOwnParts() { model->set_selected_history_index(Model::no_history_index); }

// The flush button of a bottle test stands for no manual flush only on an
// instrument that is not a WRD6.
bool WRD6Presenter::bottleFlush()
{
    const DeviceSettings& s = settings_();
    return s.test_type == test_bottle && (s.hw_options & hw_wrd6) == 0;
}

void WRD6Presenter::notify_test_type_changed(int test_type)
{
    refreshVolumes();
    refreshFlushButton();
    wrd6View.show_sample_port(test_type == test_bottle);
    wrd6View.show_continuous_toggle(test_type != test_bottle, test_type == test_online_continuous);
}

void WRD6Presenter::notify_activity_changed()
{
    ResultsPresenter::notify_activity_changed();
    // The port can change only while the instrument is idle.
    wrd6View.show_sample_port_enabled(state_().activity == activity_idle);
}

void WRD6Presenter::refreshVolumes()
{
    ResultsPresenter::refreshVolumes();
    wrd6View.show_bottle_test(settings_().test_type == test_bottle);
}

void WRD6Presenter::refreshDetails()
{
    DeviceSettings& s = settings_();
    // This screen has no graph: the count table is the only detail display.
    if ((s.hw_options & hw_wrd6) != 0) s.detail_mode = 0;
    const std::span<const uint8_t, 64> limits(shownLimits(), 64);
    view.show_counts(current_->counts, detail_colours(shownFormat(), limits, codes_));
}

// ---- the pictogram, the toggle and the once-only questions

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

bool WRD6Presenter::asksBeforeBottleTest() { return !model->bottle_confirmed(); }

void WRD6Presenter::confirmBottleTest(float required)
{
    view.start_bottle_confirmation(required);
    model->set_bottle_confirmed(true);
}

bool WRD6Presenter::flushNeedsNote() { return !model->bottle_notice_shown(); }

void WRD6Presenter::showFlushNote()
{
    wrd6View.show_flush_note();
    model->set_bottle_notice_shown(true);
}
