#pragma once
#include <string>
#include <vector>

#include "updater/edition.h"

namespace updater {

struct FlasherOptions {
  std::vector<std::string> ports;  // command-line mode when any; several run in parallel
  bool list_ports = false;
  std::string image_path;  // sent instead of the built-in image
  bool has_timeout = false;
  double timeout_s = 0;        // no progress for this long: give up
  bool quiet = false;          // only errors and the final result line
  bool verbose = false;        // the protocol log on standard output as well
  std::string log_path;        // the protocol log into this file, in any mode
  std::string log_dir;         // several ports: one log file per port in this folder
  bool json = false;           // several ports: the summary as JSON
  bool force = false;          // send an image that fails the checks anyway
  bool station = false;        // production line: unit after unit on each port
  std::string records_path;    // station: one JSON line per unit
  bool json_progress = false;  // --progress json
  bool help = false;
  bool version = false;
  std::vector<std::string> add_ports;  // listed in the dialog besides the scan
};

// False with the reason in `error` for an unknown option, a missing value,
// a bad number, or options that make no sense together.
bool parse_flasher_options(int argc, char** argv, FlasherOptions* options, std::string* error);
std::string flasher_usage(const Edition& edition);
std::string flasher_version(const Edition& edition);

}  // namespace updater
