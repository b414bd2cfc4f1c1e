#pragma once
#include <cstdio>
#include <string>

#include "updater/flash_job.h"
#include "updater/job_output.h"

namespace updater {

// What a command-line run prints.
enum class OutputMode {
  Quiet,    // only errors and the final result line
  Normal,   // the status lines and, on a terminal, a progress bar
  Verbose,  // also the protocol log on standard output
};

// The output of one port's run in a terminal or a pipe: status lines on
// standard error, the progress bar on standard error when it is a terminal,
// the protocol log on standard output (verbose) and into a log file (any
// mode). The bar is erased before anything else is printed, and never drawn
// over a log line that is still open on the same terminal, so nothing is
// lost to it.
class ConsoleOutput : public JobOutput {
 public:
  // `log_file` may be null; it stays the caller's.
  ConsoleOutput(OutputMode mode, std::FILE* log_file, bool stdout_is_terminal, bool stderr_is_terminal);

  void show_status(const std::string& text) override;
  void log(const std::string& text) override;
  void flush_log() override;

  // A line for people outside the protocol (hints, the result); `always`
  // prints it in the quiet mode too.
  void line(const std::string& text, bool always = false);
  // Redraws the progress bar, if any.
  void draw(const FlashJob& job, uint32_t program_ms);
  void clear_bar();

 private:
  void print_status(const std::string& text);

  OutputMode mode_;
  std::FILE* log_file_;
  bool bar_;
  bool shared_terminal_;      // standard output and error end on the same screen
  bool log_line_open_ = false;  // the log on standard output has an unfinished line
  bool drawn_ = false;
  std::string status_;
  std::string last_printed_;
  std::string held_;  // status lines waiting for the open log line to end
};

}  // namespace updater
