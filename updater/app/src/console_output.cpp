/*
 * Keeps status lines, the protocol log and a live progress line from garbling each other on two
 * streams. Protocol log and JSON progress go to standard output, the rest to standard error. When
 * both are terminals, an unfinished log line holds back status lines and stops the live line until
 * its line feed comes. The live line is painted over itself, so status, log and result lines call
 * clear_bar() before they print.
 */
#include "updater/console_output.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "updater/flash_session.h"
#include "updater/port_run.h"
#include "updater/text_format.h"

namespace updater {

int terminal_columns(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
  // Used when fd is no terminal or the terminal reports a width of 0.
  return 80;
}

namespace {

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// The bar needs a terminal on standard error. Two terminals are taken to be the same screen.
ConsoleOutput::ConsoleOutput(OutputMode mode, RunLog* log, bool stdout_is_terminal, bool stderr_is_terminal,
                             bool json_progress)
    : mode_(mode), log_(log), bar_(mode != OutputMode::Quiet && stderr_is_terminal),
      shared_terminal_(stdout_is_terminal && stderr_is_terminal), json_progress_(json_progress) {}

void ConsoleOutput::show_status(const std::string& text) {
  status_ = text;
  if (mode_ == OutputMode::Quiet || text == last_printed_) return;
  // Chunk by chunk the bar, the progress lines or the log's PROG ADDR lines
  // tell the progress.
  if (starts_with(text, "programming ")) return;
  // The run's result line follows at once.
  if (text == "Programming Completed OK") return;
  if (starts_with(text, "port lost, waiting for it")) {
    // On a terminal the live line counts the seconds; a pipe gets the first
    // and then one every ten seconds.
    if (bar_) return;
    unsigned seconds = 0;
    std::sscanf(text.c_str(), "port lost, waiting for it (%u", &seconds);
    // 0, 10 and 20 seconds are printed, 7 is dropped. If no number can be read, seconds stays 0
    // and the line is printed.
    if (seconds % 10 != 0) return;
  }
  last_printed_ = text;
  print_status(text);
}

void ConsoleOutput::print_status(const std::string& text) {
  // Printing now would land in the middle of a log line; log() prints the held text once that line
  // ends.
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
  // The log file gets the text in every mode, standard output only in verbose mode.
  if (log_) log_->write(text);
  if (mode_ != OutputMode::Verbose || text.empty()) return;
  clear_bar();
  std::fputs(text.c_str(), stdout);
  // Log text may come in pieces, so the last character tells whether the line is still open.
  log_line_open_ = text.back() != '\n';
  if (!log_line_open_ && !held_.empty()) {
    // The two streams are buffered separately; without this flush the held lines could overtake
    // the log line they waited for.
    std::fflush(stdout);
    std::fputs(held_.c_str(), stderr);
    std::fflush(stderr);
    held_.clear();
  }
}

void ConsoleOutput::flush_log() {
  if (log_) log_->flush();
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

void ConsoleOutput::draw(FlashSession& session, uint32_t program_ms) {
  const FlashJob& job = session.job();
  if (json_progress_) {
    std::string json = progress_json(job.port_path, job, session.port_lost(), session.retries());
    if (json != last_json_) {
      std::fputs(json.c_str(), stdout);
      std::fflush(stdout);
      last_json_ = json;
    }
  }
  if (mode_ == OutputMode::Quiet) return;
  if (!bar_) {
    if (job.state != JobState::AwaitProgramAck) return;
    if (job.offset == 0) last_decile_ = -1;  // a new run, or one started again
    const int percent = progress_percent(job);
    // One line per ten percent: after 34% (decile 3) 38% stays silent, and 41% prints again.
    if (percent / 10 <= last_decile_) return;
    last_decile_ = percent / 10;
    print_status(format_text("progress %d%% (chunk %d/%d)", percent, job.offset / kChunkLength + 1,
                             job.image_size / kChunkLength));
    return;
  }
  if (shared_terminal_ && log_line_open_) return;
  if (session.port_lost()) {
    std::string text = format_text("port lost, waiting for it (%u s)", session.lost_seconds());
    const int columns = terminal_columns(STDERR_FILENO);
    // One column is left free: a line that wrapped could not be wiped, since carriage return and
    // erase work on one row only.
    draw_live(text.substr(0, static_cast<size_t>(columns > 1 ? columns - 1 : 1)));
    return;
  }
  draw_live(progress_line(job, program_ms, terminal_columns(STDERR_FILENO)));
}

void ConsoleOutput::draw_live(const std::string& text) {
  if (text.empty()) {
    clear_bar();
    return;
  }
  // After clear_bar() the same text must be painted again, hence the test of drawn_ as well.
  if (drawn_ && text == last_live_) return;
  last_live_ = text;
  std::fflush(stdout);
  std::fprintf(stderr, "\r\033[K%s", text.c_str());
  std::fflush(stderr);
  drawn_ = true;
}

void ConsoleOutput::clear_bar() {
  // Without a painted line nothing is written, so callers need not check first, and output without
  // a bar stays free of escape codes.
  if (!drawn_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  drawn_ = false;
}

}  // namespace updater
