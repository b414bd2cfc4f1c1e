#pragma once
// The memory of the simulated instrument between runs: its settings (limits
// and result label among them) and its result history, as one text file. The
// file begins with a header line that names its kind and ends with a line
// that carries a checksum of everything before it, so that a foreign, a
// truncated and a damaged file are told apart from a good one. Nothing else
// is stored: no clock, no Wi-Fi password.
#include <string>
#include <vector>

#include "model/DeviceSettings.h"
#include "model/MeasurementResult.h"

struct StoredInstrument {
    DeviceSettings settings;
    std::vector<MeasurementResult> history;
};

// The file's text.
std::string state_text(const DeviceSettings& settings, const std::vector<MeasurementResult>& history);

// Reads a file's text. False with a one-line reason (foreign, truncated,
// damaged at a line) in `error`; `out` is then unchanged.
bool read_state_text(const std::string& text, StoredInstrument& out, std::string& error);

enum class StateLoad { loaded, missing, refused };

// Reads the file at `path`: `missing` when there is none, `refused` with the
// reason in `error` when it cannot be read, is not a good state file or holds
// a value out of range (check_stored_values); `out` is then unchanged.
StateLoad load_state_file(const std::string& path, StoredInstrument& out, std::string& error);

// Writes `text` to `path` atomically: a temporary file beside it, written
// whole and closed, then renamed over it, so that a process killed at any
// moment leaves either the old file or the new one. False with a reason in
// `error`.
bool save_state_file(const std::string& path, const std::string& text, std::string& error);
