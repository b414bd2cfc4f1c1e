/*
 * Compares the global settings and result history with a snapshot taken at the last load or write,
 * and writes the state file when they differ. open() comes first: it sets the path only on
 * success, and without a path tick() and flush() do nothing.
 */
#include "app/StateKeeper.h"

#include <cstdio>

#include "model/DeviceRecords.h"
#include "model/SimulatedDevice.h"
#include "sim/StateFile.h"

bool StateKeeper::open(const std::string& path, bool fresh, std::string& error)
{
    StoredInstrument stored;
    if (!fresh) {
        std::string why;
        switch (load_state_file(path, stored, why)) {
        case StateLoad::refused:
            error = path + ": " + why + "; it is kept as it is (--state-reset starts afresh and replaces it)";
            return false;
        case StateLoad::loaded:
            settings = stored.settings;
            result_history = std::move(stored.history);
            // The newest stored result also becomes the current one, with its test number.
            if (!result_history.empty()) {
                state.current_result = result_history.back();
                state.test_number = result_history.back().test_number;
            }
            // What the file holds is already stored.
            saved_settings_ = settings;
            saved_count_ = result_history.size();
            saved_last_ = result_history.empty() ? MeasurementResult{} : result_history.back();
            saved_once_ = true;
            break;
        case StateLoad::missing: break;
        }
    }
    path_ = path;
    return true;
}

bool StateKeeper::changed() const
{
    // With no snapshot yet, as after a missing file or a fresh start, the first tick writes the
    // file.
    if (!saved_once_) return true;
    if (settings != saved_settings_ || result_history.size() != saved_count_) return true;
    // Comparing the newest result catches a history whose size stayed the same while its last
    // entry was replaced.
    return !result_history.empty() && !(result_history.back() == saved_last_);
}

void StateKeeper::save(int32_t now_ms)
{
    std::string error;
    if (!save_state_file(path_, state_text(settings, result_history), error)) {
        // Said once; the run goes on and tries again on the next change.
        if (!reported_error_) std::fprintf(stderr, "%s\n", error.c_str());
        reported_error_ = true;
    }
    saved_settings_ = settings;
    saved_count_ = result_history.size();
    saved_last_ = result_history.empty() ? MeasurementResult{} : result_history.back();
    saved_once_ = true;
    saved_ms_ = now_ms;
}

void StateKeeper::tick(int32_t now_ms)
{
    if (!active() || !changed()) return;
    // Unsigned subtraction keeps the distance right when the clock wraps: from 2147483647 to
    // -2147483648 is 1 ms.
    if (saved_once_ && static_cast<uint32_t>(now_ms) - static_cast<uint32_t>(saved_ms_) < kSaveSpacingMs) return;
    save(now_ms);
}

void StateKeeper::flush()
{
    if (active() && changed()) save(saved_ms_);
}
