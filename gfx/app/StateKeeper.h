#pragma once
// Keeps the simulated instrument's settings and result history in a state
// file across runs (--state FILE): loads it at start, writes it when
// something in it changed (at most once a second of application time) and
// at exit. A file that cannot be used is never written over.
#include <cstdint>
#include <string>

#include "model/DeviceSettings.h"
#include "model/MeasurementResult.h"

class StateKeeper {
public:
    static constexpr uint32_t kSaveSpacingMs = 1000;

    // Loads `path` into `settings` and `result_history` (after the simulated
    // device has started). A missing file, or `fresh`, starts from the
    // simulated start state. False with one line in `error` when the file
    // exists but is unreadable, truncated or foreign: it stays untouched and
    // nothing is stored.
    bool open(const std::string& path, bool fresh, std::string& error);

    // Once per tick, after the Model's copy of the records: writes the file
    // when the records differ from what it holds and the last write is at
    // least kSaveSpacingMs ago.
    void tick(int32_t now_ms);

    // Writes the file now if anything changed since the last write (at exit).
    void flush();

    bool active() const { return !path_.empty(); }

private:
    bool changed() const;
    void save(int32_t now_ms);

    std::string path_;
    DeviceSettings saved_settings_;
    std::size_t saved_count_ = 0;
    MeasurementResult saved_last_{};
    bool saved_once_ = false;
    int32_t saved_ms_ = 0;
    bool reported_error_ = false;
};
