#pragma once
#include <string>
#include <vector>

#include "updater/edition.h"
#include "updater/flasher_options.h"
#include "updater/image_info.h"
#include "updater/port_run.h"

namespace updater {

// The production line: the ports of the options updated at once, one job
// per port on a thread of its own, each with its own protocol log
// (--log-dir), a progress line per port, and a summary at the end (a table,
// or JSON with --json). Returns the worst of the ports' exit codes.
int run_parallel(const Edition& edition, const FlasherOptions& options, const std::vector<uint8_t>& image,
                 const std::string& image_file);

// One row of the summary.
struct PortSummary {
  std::string port;
  PortOutcome outcome;
};

// A short word for an exit code ("completed", "verify failed", ...).
const char* result_word(int code);
// The summary as a table with a header line: port, result, bytes, seconds.
std::string summary_table(const std::vector<PortSummary>& rows);
// The summary as one JSON object: {"tool":...,"version":...,"exit_code":N,
// "ports":[{...},...]}, each port with the fields of run_record_fields.
std::string summary_json(const std::vector<PortSummary>& rows, const Edition& edition, const ImageInfo& image);
// The log file name of a port: its path without the leading slash, other
// slashes as underscores, ".log" added ("/dev/ttyACM0" -> "dev_ttyACM0.log").
std::string port_log_name(const std::string& port);

}  // namespace updater
