#include "updater/command_line_run.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "updater/console_output.h"
#include "updater/flash_session.h"
#include "updater/port_list.h"

namespace updater {

std::atomic<bool> g_interrupted{false};

namespace {

static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void on_interrupt(int) { g_interrupted.store(true); }

}  // namespace

void install_interrupt_handlers() {
  struct sigaction sa{};
  sa.sa_handler = on_interrupt;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

int run_command_line(const Edition& edition, const FlasherOptions& options, const std::vector<uint8_t>& image,
                     const std::string& image_file) {
  const std::string& port = options.ports.front();
  std::FILE* log_file = nullptr;
  if (!options.log_path.empty()) {
    log_file = std::fopen(options.log_path.c_str(), "w");
    if (!log_file) {
      std::fprintf(stderr, "%s: cannot write the log %s: %s\n", edition.program, options.log_path.c_str(),
                   std::strerror(errno));
      return kExitUsage;
    }
  }
  const OutputMode mode = options.quiet ? OutputMode::Quiet : options.verbose ? OutputMode::Verbose : OutputMode::Normal;
  ConsoleOutput out(mode, log_file, isatty(STDOUT_FILENO) != 0, isatty(STDERR_FILENO) != 0);
  FlashSession session(image.data(), image.size(), edition.base_address, out);
  session.log_startup(edition, image_file);
  int code = kExitUsage;
  std::string error;
  if (!session.image_ready()) {
    out.line(std::string(edition.program) + ": no image to send", true);
  } else if (!session.open_port(port, &error)) {
    const PortScan present = classify_ports(enumerate_serial_ports(), probe_port);
    std::string text = port_open_error_text(port, session.open_error(), present);
    text.pop_back();  // the line adds its own line feed
    out.line(std::string(edition.program) + ": " + text, true);
  } else {
    install_interrupt_handlers();
    out.line(std::string("Now switch the QRT9 off and on (power button on the side) to start the update") +
             (options.has_timeout ? "." : "; waiting for it as long as it takes (Ctrl+C stops)."));
    const uint32_t timeout_ms = options.has_timeout ? static_cast<uint32_t>(options.timeout_s * 1000.0) : 0;
    PortOutcome outcome = run_port(session, timeout_ms, g_interrupted,
                                   [&out](const FlashJob& job, uint32_t program_ms) { out.draw(job, program_ms); });
    out.line(outcome.message, true);
    code = outcome.code;
  }
  out.clear_bar();
  if (log_file) std::fclose(log_file);
  return code;
}

}  // namespace updater
