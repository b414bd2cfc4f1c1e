#pragma once
#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "updater/flash_job.h"
#include "updater/flash_session.h"

namespace updater {

enum ExitCode {
  kExitCompleted = 0,
  kExitVerifyFailed = 1,
  kExitUsage = 2,  // also a port that cannot be opened
  kExitTimeout = 3,
  kExitResetUnconfirmed = 4,  // image verified; the reset was never acknowledged
  kExitInterrupted = 130,
};

// How bad an exit code is, for the one code of several runs: completed,
// reset unconfirmed, timeout, verification failed, port or usage error,
// interrupted, in rising order.
int exit_code_severity(int code);
// The worse of two exit codes.
int worse_exit_code(int a, int b);

// How one port's run ended.
struct PortOutcome {
  int code = kExitCompleted;
  std::string message;    // the final line for people ("Programming Completed", ...)
  int64_t bytes = 0;      // image bytes the instrument acknowledged
  double seconds = 0;     // from the start of the run to its end
  std::time_t start = 0;  // wall-clock start and end of the run
  std::time_t end = 0;
  uint32_t retries = 0;
  int32_t device_crc = -1;  // the instrument's CRC of its flash; -1: none came
};

// Steps an update run on an open port until it ends: completed, failed, an
// unconfirmed reset, no progress for `timeout_ms` (0: wait as long as it
// takes), or `interrupted` set. `on_step` runs after every step with the
// milliseconds spent programming so far. Closes the port at the end.
PortOutcome run_port(FlashSession& session, uint32_t timeout_ms, const std::atomic<bool>& interrupted,
                     const std::function<void(FlashSession&, uint32_t program_ms)>& on_step);

// The share of the image acknowledged so far, 0 to 100.
int progress_percent(const FlashJob& job);
// The live line of a run while the image goes out, made to fit `columns`
// (at most columns - 1 characters, so the terminal never wraps it): a bar
// with percentage, chunk, rate, time left and retries; below 40 columns a
// plain percentage. The bar gives way first, so the rate and the time left
// are never cut. Empty in the other states.
std::string progress_line(const FlashJob& job, uint32_t program_ms, int columns);
// A word for the stage of the run ("contacting", "programming", ...).
const char* stage_word(const FlashJob& job, bool port_lost);
// One line of machine-readable progress:
// {"port":...,"stage":...,"bytes":N,"total":N,"retries":N}.
// A JSON string literal of the text.
std::string json_string(const std::string& text);
std::string progress_json(const std::string& port, const FlashJob& job, bool port_lost, uint32_t retries);

}  // namespace updater
