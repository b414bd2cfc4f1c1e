#pragma once
#include <cstdint>
#include <string>

#include "bootloader_model.h"

namespace bootsim {

struct SimOptions {
  SimConfig device;
  std::string link_path;  // a symlink to the terminal, made at start
  uint32_t boot_delay_ms = 0;
  bool line_rate = false;
  uint32_t program_ms = 0;
  // After the first program request: the line held full and nothing read
  // for this long, so that the next request stops mid-frame.
  uint32_t stall_ms = 0;
  std::string dump_path;
  bool exit_after_reset = false;
  bool ignore_reset = false;  // never acknowledge a reset
  bool verbose = false;
  bool help = false;
  bool version = false;
};

// Parses the command line; on a malformed option returns false with the
// reason in `error`.
bool parse_sim_options(int argc, char** argv, SimOptions* options, std::string* error);
const char* sim_usage();

}  // namespace bootsim
