#pragma once
// The presenter core of the two results screens (the main screen of the
// QRT9 variant and the WRD6 screen): it turns the records into what the
// screen shows of a result, its readings and its test controls, and runs the
// handlers both screens have. It talks to the screen through ResultsView
// only.
//
// Where the screens differ, the core asks the screen's presenter:
//   - the shown format, flags and limits (main shows a stored result's own
//     in history mode; WRD6 always the settings');
//   - whether the start label names the drain states (WRD6 does);
//   - when the flush button stands for a bottle test without manual flush
//     (main: a bottle test unless the sample is taken by hand; WRD6: a bottle
//     test on an instrument that is not a WRD6);
//   - the detail display (main: count table or graph; WRD6: the table);
//   - the confirmation before a bottle test (main: the dialogue, every time,
//     none in diagnostics mode; WRD6: one question, once a run);
//   - the flush note (main: a bottle test says it has no manual flush;
//     WRD6: the automatic-flush note, once a run, before the first flush).
// Each screen's presenter extends the handlers below for what only it shows.
#include <cstdint>

#include "codes/ContaminationCodes.h"
#include "kit/Callback.h"
#include "kit/mvp/Presenter.h"
#include "model/MeasurementResult.h"
#include "model/ModelListener.h"

class ResultsView;
struct DeviceSettings;
struct DeviceState;

class ResultsPresenter : public kit::Presenter, public ModelListener {
public:
    void activate() override;
    void deactivate() override {}

    void notify_rh_display_changed() override;
    void notify_simulation_mode_changed() override;
    void notify_temperature_unit_changed() override;
    void notify_activity_changed() override;
    void notify_manual_flush_changed() override;
    void notify_progress_changed() override;
    void notify_sample_volume_changed() override;
    void notify_flush_time_changed() override;
    void notify_animation_tick() override;
    void notify_reporting_format_changed(int format) override;
    void notify_rh_changed() override;
    void notify_temperature_changed() override;
    void notify_result() override;
    void notify_measuring_changed(bool result_active) override;
    void notify_printer_option_changed() override;
    void notify_assert_message(const char* text) override;
    void notify_displayed_format_changed() override;

    // The click areas and buttons both screens have.
    virtual void formatTitleClicked();
    virtual void labelClicked();
    virtual void simulationMarkClicked();
    void temperatureAreaPressed();
    virtual void startButtonPressed();
    virtual void flushButtonPressed();
    // The last "yes" of the bottle confirmation: the test starts.
    void bottleTestConfirmed();
    // The choices of the format chooser (stored in the format record it was
    // opened on) and of the test type chooser; the Model reports them on its
    // next tick.
    void formatChosen(int32_t format);
    void testTypeChosen(int32_t type);

    const MeasurementResult& currentResult() const { return *current_; }
    const ContaminationCodes& codeValues() const { return codes_; }

protected:
    // `drain_states`: the start label names the drain states.
    ResultsPresenter(ResultsView& v, bool drain_states);

    DeviceSettings& settings_();
    DeviceState& state_();

    // The format record, flags and code limits the result is shown with.
    virtual int32_t& shownFormatRecord();
    virtual uint32_t shownFlags();
    virtual const uint8_t* shownLimits();
    int32_t shownFormat();

    // What only this screen shows on activation, after the readings and
    // before the simulation marks and the print button.
    virtual void activateOwnParts() = 0;
    // Does the flush button stand for a bottle test without manual flush?
    virtual bool bottleFlush() = 0;
    // The detail display of the current result.
    virtual void refreshDetails() = 0;
    // Does an idle bottle test ask before it starts? If so,
    // confirmBottleTest() asks for `required` ml (or starts the test).
    virtual bool asksBeforeBottleTest() = 0;
    virtual void confirmBottleTest(float required) = 0;
    // Does the flush button show its note instead of flushing? If so,
    // showFlushNote() shows it.
    virtual bool flushNeedsNote() = 0;
    virtual void showFlushNote() = 0;

    virtual void refreshVolumes();
    void refreshFlushButton();

    ResultsView& view;
    const MeasurementResult* current_;
    ContaminationCodes codes_{};
    // Re-bound before each keyboard entry to the handler that takes it.
    kit::Callback<ResultsPresenter> keyboardDoneCallback;

private:
    void labelEntered();

    const bool drainStates_;
    // The format record the format chooser was opened on.
    int32_t* chooserFormatRecord_ = nullptr;
};
