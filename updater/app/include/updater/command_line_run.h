#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "updater/edition.h"
#include "updater/flasher_options.h"
#include "updater/port_run.h"

namespace updater {

// The update without a window on the one port of the options: status lines
// and a progress bar (see ConsoleOutput). Returns the exit code.
int run_command_line(const Edition& edition, const FlasherOptions& options, const std::vector<uint8_t>& image,
                     const std::string& image_file);

// The name of the image in the records: the file, or the edition's own.
std::string image_name(const Edition& edition, const std::string& image_file);

// Set by SIGINT and SIGTERM once the command-line mode has installed its
// handlers; every run and every waiting write ends on it.
extern std::atomic<bool> g_interrupted;
void install_interrupt_handlers();

}  // namespace updater
