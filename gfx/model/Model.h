#pragma once
// The user interface's one view of the device. It points at the shared
// records, keeps a copy of each from the end of the previous tick, and on
// every tick tells the bound listener (the active presenter) about each
// watched change. It also holds what screens share with each other: the
// history index list, the selected stored result and two once-only flags.
#include <array>
#include <cstdint>

#include "model/DeviceRecords.h"
#include "model/MeasurementResult.h"

class ModelListener;

class Model {
public:
    static constexpr int32_t history_list_size = 200;
    static constexpr int32_t no_history_index = -1;

    // Takes the previous copies of the records, registers itself as the one
    // Model, and then starts the simulated device, so that the first tick
    // reports the device's starting values as changes.
    Model();
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // The one Model that widgets without a presenter of their own reach; null
    // while none exists.
    static Model* instance();

    void bind(ModelListener* listener) { listener_ = listener; }
    ModelListener* listener() const { return listener_; }

    // The change detection: compares the live records with the previous
    // copies and calls one listener operation per watched change.
    void tick();
    // The copy step that follows the tick: the selected result, the state and
    // the settings become the previous copies, in that order.
    void remember_records();

    // Sets the flush and sample volumes from the test type and the bottle
    // settings (the WRD6 variant from its parameter tables).
    void derive_test_volumes();

    DeviceState& device_state() { return *state_; }
    DeviceSettings& device_settings() { return *settings_; }
    const DeviceState& previous_state() const { return previous_state_; }
    const DeviceSettings& previous_settings() const { return previous_settings_; }

    // The stored result shown in history mode.
    MeasurementResult& selected_result() { return selected_result_; }
    const MeasurementResult& previous_selected_result() const { return previous_selected_result_; }
    int32_t selected_history_index() const { return selected_history_index_; }
    void set_selected_history_index(int32_t index) { selected_history_index_ = index; }

    // Indices into the result history, newest first; the first
    // history_index_count() entries are valid.
    std::array<int32_t, history_list_size>& history_indices() { return history_indices_; }
    const std::array<int32_t, history_list_size>& history_indices() const { return history_indices_; }
    int32_t history_index_count() const { return history_index_count_; }
    // Limited to 0 .. history_list_size.
    void set_history_index_count(int32_t count);

    // Erases the stored results ("Erase Log"): the result history, the
    // index list and the selection in history mode.
    void erase_history();

    bool bottle_notice_shown() const { return bottle_notice_shown_; }
    void set_bottle_notice_shown(bool shown) { bottle_notice_shown_ = shown; }
    bool bottle_confirmed() const { return bottle_confirmed_; }
    void set_bottle_confirmed(bool confirmed) { bottle_confirmed_ = confirmed; }

private:
    ModelListener& target();
    void check_settings();
    void check_state();

    ModelListener* listener_ = nullptr;
    DeviceState* state_;
    DeviceSettings* settings_;
    MeasurementResult selected_result_;
    DeviceSettings previous_settings_;
    DeviceState previous_state_;
    MeasurementResult previous_selected_result_;
    int32_t selected_history_index_ = no_history_index;
    std::array<int32_t, history_list_size> history_indices_{};
    int32_t history_index_count_ = 0;
    bool bottle_notice_shown_ = false;
    bool bottle_confirmed_ = false;
};
