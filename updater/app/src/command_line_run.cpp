#include "updater/command_line_run.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "updater/flash_session.h"
#include "updater/port_list.h"
#include "updater/protocol.h"
#include "updater/text_format.h"

namespace updater {
namespace {

volatile sig_atomic_t g_interrupted = 0;

void on_interrupt(int) { g_interrupted = 1; }

// The log on standard output; status texts feed the progress line.
class ConsoleOutput : public JobOutput {
 public:
  ConsoleOutput(bool quiet, bool verbose, bool bar) : quiet_(quiet), verbose_(verbose), bar_(bar) {}

  void show_status(const std::string& text) override {
    status_ = text;
    if (verbose_ && !quiet_) {
      clear_bar();
      std::fprintf(stderr, "status: %s\n", text.c_str());
    }
  }
  void log(const std::string& text) override {
    if (quiet_) return;
    clear_bar();
    std::fputs(text.c_str(), stdout);
  }
  void flush_log() override { std::fflush(stdout); }

  // Redraws the progress line: chunk, bytes, rate and time left.
  void draw(const FlashJob& job, uint32_t program_ms) {
    if (!bar_) return;
    std::string line;
    if (job.state == JobState::AwaitProgramAck && job.image_size > 0) {
      const int width = 24;
      int done = static_cast<int>(int64_t{job.offset} * width / job.image_size);
      std::string bar(static_cast<size_t>(done), '#');
      bar.resize(width, '.');
      double rate = program_ms > 0 ? job.offset * 1000.0 / program_ms : 0;
      std::string left = "--:--";
      if (rate > 0) {
        int s = static_cast<int>((job.image_size - job.offset) / rate + 0.5);
        left = format_text("%d:%02d", s / 60, s % 60);
      }
      line = format_text("[%s] chunk %d/%d  %d/%d bytes  %.1f KiB/s  %s left", bar.c_str(),
                         job.offset / kChunkLength + 1, job.image_size / kChunkLength, job.offset,
                         job.image_size, rate / 1024.0, left.c_str());
    } else {
      line = status_;
    }
    std::fflush(stdout);
    std::fprintf(stderr, "\r\033[K%s", line.c_str());
    std::fflush(stderr);
    drawn_ = true;
  }
  void clear_bar() {
    if (!drawn_) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    drawn_ = false;
  }

 private:
  bool quiet_;
  bool verbose_;
  bool bar_;
  bool drawn_ = false;
  std::string status_;
};

}  // namespace

int run_command_line(const Edition& edition, const FlasherOptions& options, const std::vector<uint8_t>& image,
                     const std::string& image_file) {
  const bool bar = !options.quiet && isatty(STDERR_FILENO);
  ConsoleOutput out(options.quiet, options.verbose, bar);
  FlashSession session(image.data(), image.size(), edition.base_address, out);
  session.log_startup(edition, image_file);
  if (!session.image_ready()) {
    std::fprintf(stderr, "%s: no image to send\n", edition.program);
    return kExitUsage;
  }
  std::string error;
  if (!session.open_port(options.port, &error)) {
    const PortScan present = classify_ports(enumerate_serial_ports(), probe_port);
    std::fprintf(stderr, "%s: %s", edition.program,
                 port_open_error_text(options.port, session.open_error(), present).c_str());
    return kExitUsage;
  }
  struct sigaction sa{};
  sa.sa_handler = on_interrupt;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  if (!options.quiet) {
    std::fprintf(stderr, "Now switch the QRT9 off and on (power button on the side) to start the update%s.\n",
                 options.has_timeout ? "" : "; waiting for it as long as it takes (Ctrl+C stops)");
  }
  session.start();
  TickSource& ticks = session.ticks();
  const uint32_t timeout_ms = options.has_timeout ? static_cast<uint32_t>(options.timeout_s * 1000.0) : 0;
  uint32_t last_progress = ticks.now_ms();
  uint32_t program_start = 0;
  bool programming = false;
  JobState last_state = session.job().state;
  int32_t last_offset = 0;
  for (;;) {
    session.step();
    const FlashJob& job = session.job();
    const uint32_t now = ticks.now_ms();
    if (job.state != last_state || job.offset != last_offset) {
      last_progress = now;
      last_state = job.state;
      last_offset = job.offset;
    }
    if (job.state == JobState::AwaitProgramAck && !programming) {
      programming = true;
      program_start = now;
    }
    if (job.state == JobState::Complete) {
      out.clear_bar();
      session.close_port();
      out.show_status("Programming Completed");
      std::fputs("Programming Completed\n", stderr);
      return kExitCompleted;
    }
    if (reset_unconfirmed(session.job())) {
      out.clear_bar();
      session.close_port();
      std::fprintf(stderr, "%s\n", kResetUnconfirmedText);
      return kExitResetUnconfirmed;
    }
    if (job.state == JobState::Failed) {
      out.clear_bar();
      std::fputs("FAILED: the CRC of the instrument's flash does not match the image. Run the update again.\n",
                 stderr);
      return kExitVerifyFailed;
    }
    if (options.has_timeout && now - last_progress > timeout_ms) {
      out.clear_bar();
      std::fprintf(stderr, "Timed out: no progress for %g s (state %s). Is the QRT9 connected, and was it "
                   "switched off and on after the start?\n", options.timeout_s, state_name(job.state));
      return kExitTimeout;
    }
    if (g_interrupted) {
      out.clear_bar();
      std::fputs("Interrupted: the update did not finish.\n", stderr);
      return kExitInterrupted;
    }
    out.draw(job, programming ? now - program_start : 0);
    ticks.sleep_ms(10);
  }
}

}  // namespace updater
