#include "updater/console_output.h"

#include "updater/port_run.h"

namespace updater {

ConsoleOutput::ConsoleOutput(OutputMode mode, std::FILE* log_file, bool stdout_is_terminal,
                             bool stderr_is_terminal)
    : mode_(mode),
      log_file_(log_file),
      bar_(mode != OutputMode::Quiet && stderr_is_terminal),
      shared_terminal_(stdout_is_terminal && stderr_is_terminal) {}

void ConsoleOutput::show_status(const std::string& text) {
  status_ = text;
  if (mode_ == OutputMode::Quiet || text == last_printed_) return;
  // Chunk by chunk the bar (or the log's PROG ADDR lines) tells the
  // progress; a pipe gets them as lines.
  if (text.rfind("programming ", 0) == 0 && (bar_ || mode_ == OutputMode::Verbose)) return;
  // The run's result line follows at once.
  if (text == "Programming Completed OK") return;
  last_printed_ = text;
  print_status(text);
}

void ConsoleOutput::print_status(const std::string& text) {
  if (mode_ == OutputMode::Verbose && shared_terminal_ && log_line_open_) {
    held_ += text + "\n";
    return;
  }
  clear_bar();
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

void ConsoleOutput::log(const std::string& text) {
  if (log_file_) std::fputs(text.c_str(), log_file_);
  if (mode_ != OutputMode::Verbose || text.empty()) return;
  clear_bar();
  std::fputs(text.c_str(), stdout);
  log_line_open_ = text.back() != '\n';
  if (!log_line_open_ && !held_.empty()) {
    std::fflush(stdout);
    std::fputs(held_.c_str(), stderr);
    std::fflush(stderr);
    held_.clear();
  }
}

void ConsoleOutput::flush_log() {
  if (log_file_) std::fflush(log_file_);
  std::fflush(stdout);
}

void ConsoleOutput::line(const std::string& text, bool always) {
  if (mode_ == OutputMode::Quiet && !always) return;
  clear_bar();
  if (log_line_open_ && shared_terminal_) std::fputc('\n', stdout);
  log_line_open_ = false;
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

void ConsoleOutput::draw(const FlashJob& job, uint32_t program_ms) {
  if (!bar_ || (shared_terminal_ && log_line_open_)) return;
  std::string text = progress_text(job, program_ms, 24);
  if (text.empty()) {
    clear_bar();
    return;
  }
  std::fflush(stdout);
  std::fprintf(stderr, "\r\033[K%s", text.c_str());
  std::fflush(stderr);
  drawn_ = true;
}

void ConsoleOutput::clear_bar() {
  if (!drawn_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  drawn_ = false;
}

}  // namespace updater
