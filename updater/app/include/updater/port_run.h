#pragma once
#include <atomic>
#include <cstdint>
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
  std::string message;  // the final line for people ("Programming Completed", ...)
  int64_t bytes = 0;    // image bytes the instrument acknowledged
  double seconds = 0;   // from the start of the run to its end
};

// Steps an update run on an open port until it ends: completed, failed, an
// unconfirmed reset, no progress for `timeout_ms` (0: wait as long as it
// takes), or `interrupted` set. `on_step` runs after every step with the
// milliseconds spent programming so far. Closes the port at the end.
PortOutcome run_port(FlashSession& session, uint32_t timeout_ms, const std::atomic<bool>& interrupted,
                     const std::function<void(const FlashJob&, uint32_t program_ms)>& on_step);

// A progress bar of `width` characters with chunk, bytes, rate and time
// left while the image goes out; empty in the other states.
std::string progress_text(const FlashJob& job, uint32_t program_ms, int width);

}  // namespace updater
