#pragma once
// The logic of the results screen of the QRT9 variant. It shows either the
// newest result with the live readings (live mode) or one stored result
// picked from the history list (history mode), turns the records into the
// screen's texts, colours and visibility, and runs the screen's handlers:
// test start and stop, manual flush, label entry, format and test-type
// choosers, unit toggles and the detail display.
#include <cstdint>

#include "codes/ContaminationCodes.h"
#include "kit/Callback.h"
#include "kit/mvp/Presenter.h"
#include "model/MeasurementResult.h"
#include "model/ModelListener.h"

class MainView;
struct DeviceSettings;
struct DeviceState;

class MainPresenter : public kit::Presenter, public ModelListener {
public:
    static constexpr int history_label_size = 33;

    explicit MainPresenter(MainView& v);

    void activate() override;
    void deactivate() override {}

    void notify_rh_display_changed() override;
    void notify_simulation_mode_changed() override;
    void notify_temperature_unit_changed() override;
    void notify_pressure_unit_changed() override;
    void notify_test_type_changed(int test_type) override;
    void notify_activity_changed() override;
    void notify_manual_flush_changed() override;
    void notify_progress_changed() override;
    void notify_pressure_switch_changed() override;
    void notify_sample_volume_changed() override;
    void notify_flush_time_changed() override;
    void notify_animation_tick() override;
    void notify_reporting_format_changed(int format) override;
    void notify_rh_changed() override;
    void notify_temperature_changed() override;
    void notify_pressure_changed() override;
    void notify_result() override;
    void notify_measuring_changed(bool result_active) override;
    void notify_pressure_switch_option_changed() override;
    void notify_printer_option_changed() override;
    void notify_assert_message(const char* text) override;
    void notify_displayed_format_changed() override;

    // The click areas.
    void testTypeClicked();
    void formatTitleClicked();
    void labelClicked();
    void simulationMarkClicked();
    void temperatureAreaPressed();
    void pressureAreaPressed();
    void detailAreaPressed();
    void startButtonPressed();
    void flushButtonPressed();

    // A history list item was selected: shows the stored result of list
    // position `index`; positions outside the list are ignored.
    void showHistoryItem(int16_t index);

    // Opens the keyboard for the amount of fluid at hand (bottle dialogue).
    void askForFluid();

    bool historyMode() const { return historyMode_; }
    const MeasurementResult& currentResult() const { return *current_; }
    const ContaminationCodes& codeValues() const { return codes_; }
    const char16_t* historyLabel() const { return historyLabel_; }

private:
    DeviceSettings& settings_();
    DeviceState& state_();
    // The format, flags and limits the current result is shown with: the
    // stored result's in history mode, else the settings'.
    int32_t shownFormat();
    uint32_t shownFlags();
    const uint8_t* shownLimits();
    void refreshVolumes();
    void refreshFlushButton();
    void refreshDetails();
    void leaveHistory();
    void labelEntered();
    void fluidEntered();

    MainView& view;
    const MeasurementResult* current_;
    bool historyMode_ = false;
    ContaminationCodes codes_{};
    char16_t historyLabel_[history_label_size] = {};
    // Re-bound before each keyboard entry to the handler that takes it.
    kit::Callback<MainPresenter> keyboardDoneCallback;
};
