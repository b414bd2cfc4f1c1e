#pragma once
// The logic of the results screen of the WRD6 variant. It always shows the
// live result (`state.current_result`) with the live readings, turns the
// records into the screen's texts, colours and visibility, and runs the
// handlers: test start and stop with the once-only bottle confirmation, the
// manual flush with its once-only note, the sample-port pictogram and the
// continuous-test toggle, label entry, format chooser and unit toggle.
#include <cstdint>

#include "codes/ContaminationCodes.h"
#include "kit/Callback.h"
#include "kit/mvp/Presenter.h"
#include "model/MeasurementResult.h"
#include "model/ModelListener.h"

class WRD6View;
struct DeviceSettings;
struct DeviceState;

class WRD6Presenter : public kit::Presenter, public ModelListener {
public:
    // The alpha of the pictogram's parts while the instrument is busy.
    static constexpr uint8_t busy_port_alpha = 64;

    explicit WRD6Presenter(WRD6View& v);

    void activate() override;
    void deactivate() override {}

    void notify_rh_display_changed() override;
    void notify_simulation_mode_changed() override;
    void notify_temperature_unit_changed() override;
    void notify_test_type_changed(int test_type) override;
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

    // The click areas and buttons.
    void formatTitleClicked();
    void labelClicked();
    void simulationMarkClicked();
    void temperatureAreaPressed();
    void samplePortPressed();
    void continuousToggled();
    void startButtonPressed();
    void flushButtonPressed();

    const MeasurementResult& currentResult() const { return *current_; }
    const ContaminationCodes& codeValues() const { return codes_; }

private:
    DeviceSettings& settings_();
    DeviceState& state_();
    void refreshVolumes();
    void refreshFlushButton();
    void refreshSamplePort(int32_t test_type);
    void refreshSamplePortActivity();
    void labelEntered();

    WRD6View& view;
    const MeasurementResult* current_;
    ContaminationCodes codes_{};
    kit::Callback<WRD6Presenter> keyboardDoneCallback;
};
