#pragma once
#include <string>
#include <vector>

#include "updater/edition.h"
#include "updater/flasher_options.h"

namespace updater {

enum ExitCode {
  kExitCompleted = 0,
  kExitVerifyFailed = 1,
  kExitUsage = 2,
  kExitTimeout = 3,
  kExitResetUnconfirmed = 4,  // image verified; the reset was never acknowledged
  kExitInterrupted = 130,
};

// The update without a window: the log on standard output, progress on
// standard error when it is a terminal. Returns the exit code.
int run_command_line(const Edition& edition, const FlasherOptions& options, const std::vector<uint8_t>& image,
                     const std::string& image_file);

}  // namespace updater
