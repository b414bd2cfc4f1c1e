#pragma once
#include <cstdio>
#include <string>

#include "updater/flash_job.h"
#include "updater/job_output.h"
#include "updater/run_log.h"

namespace updater {

class FlashSession;

// What a command-line run prints.
enum class OutputMode {
  Quiet,    // only errors and the final result line
  Normal,   // the status lines and, on a terminal, a progress bar
  Verbose,  // also the protocol log on standard output
};

// The output of one port's run in a terminal or a pipe: status lines on
// standard error; on a terminal a live line (the progress bar, or the wait
// for a lost port) updated in place and made to fit the terminal's width,
// in a pipe a progress line at most every 10 %; the protocol log on
// standard output (verbose) and into a log file (any mode); with
// `json_progress` one JSON object per change on standard output. The live
// line is erased before anything else is printed, and never drawn over a log
// line that is still open on the same terminal, so nothing is lost to it.
class ConsoleOutput : public JobOutput {
 public:
  // `log` may be null; it stays the caller's.
  ConsoleOutput(OutputMode mode, RunLog* log, bool stdout_is_terminal, bool stderr_is_terminal,
                bool json_progress = false);

  void show_status(const std::string& text) override;
  void log(const std::string& text) override;
  void flush_log() override;

  // A line for people outside the protocol (hints, the result); `always`
  // prints it in the quiet mode too.
  void line(const std::string& text, bool always = false);
  // After every step: redraws the live line, prints a progress line or a
  // JSON progress object when something moved on.
  void draw(FlashSession& session, uint32_t program_ms);
  void clear_bar();

 private:
  void print_status(const std::string& text);
  void draw_live(const std::string& text);

  OutputMode mode_;
  RunLog* log_;
  bool bar_;
  bool shared_terminal_;  // standard output and error end on the same screen
  bool json_progress_;
  bool log_line_open_ = false;  // the log on standard output has an unfinished line
  bool drawn_ = false;
  int last_decile_ = -1;  // of the progress lines in a pipe
  std::string last_json_;
  std::string last_live_;
  std::string status_;
  std::string last_printed_;
  std::string held_;  // status lines waiting for the open log line to end
};

// The width of the terminal on `fd`; 80 when it cannot be told.
int terminal_columns(int fd);

}  // namespace updater
