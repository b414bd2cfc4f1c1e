/*
 * Runs one update on one port without a window and gives the exit code. The log is opened first,
 * then the session is built on the console output, then the port is opened; only after that are
 * the signal handlers installed and the update loop run. Once the log step has passed, success and
 * failure alike end in the same closing lines, so screen and log tell the same result. A signal
 * does no more than set g_interrupted, which run_port is given to watch.
 */
#include "updater/command_line_run.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "updater/console_output.h"
#include "updater/flash_session.h"
#include "updater/image_info.h"
#include "updater/parallel_run.h"
#include "updater/port_job.h"
#include "updater/port_list.h"
#include "updater/run_log.h"

namespace updater {

std::atomic<bool> g_interrupted{false};

namespace {

// An atomic that used a lock could hang when the signal lands in a thread that holds that lock, so
// such a platform fails to build.
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void on_interrupt(int) { g_interrupted.store(true); }

}  // namespace

void install_interrupt_handlers() {
  // The zeroed struct leaves SA_RESTART off, so a blocking system call that the signal hits can
  // return with EINTR instead of starting again.
  struct sigaction sa {};
  sa.sa_handler = on_interrupt;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

std::string image_name(const Edition& edition, const std::string& image_file) {
  return image_file.empty() ? std::string("built-in ") + edition.program + " image" : image_file;
}

int run_command_line(const Edition& edition, const FlasherOptions& options, const std::vector<uint8_t>& image,
                     const std::string& image_file) {
  // Needs at least one port in the options; flasher_main comes here only when there is one.
  const std::string& port = options.ports.front();
  const std::time_t start = std::time(nullptr);
  RunLog run_log;
  std::string error;
  // No log path counts as opened: the run goes on, and the is_open() test below then gives the
  // console output a null log.
  const bool log_opened = options.log_path.empty() ? true : run_log.open(options.log_path, &error);
  if (!log_opened) {
    std::fprintf(stderr, "%s: %s\n", edition.program, error.c_str());
    return kExitUsage;
  }
  const ImageInfo info = describe_image(image_name(edition, image_file), image);
  run_log.header(edition.program, edition.version, info, port, start);
  const OutputMode mode = options.quiet     ? OutputMode::Quiet
                          : options.verbose ? OutputMode::Verbose
                                            : OutputMode::Normal;
  ConsoleOutput out(mode, run_log.is_open() ? &run_log : nullptr, isatty(STDOUT_FILENO) != 0,
                    isatty(STDERR_FILENO) != 0, options.json_progress);
  FlashSession session(image.data(), image.size(), edition.base_address, out);
  session.log_startup(edition, image_file);
  PortOutcome outcome;
  // This code stands for the two branches that fail before the update; run_port replaces the whole
  // outcome.
  outcome.code = kExitUsage;
  outcome.start = start;
  if (!session.image_ready()) {
    outcome.message = std::string(edition.program) + ": no image to send";
  } else if (!session.open_port(port, &error)) {
    const PortScan present = classify_ports(enumerate_serial_ports(), probe_port);
    std::string text = port_open_error_text(port, session.open_error(), present);
    text.pop_back();  // the line adds its own line feed
    outcome.message = std::string(edition.program) + ": " + text;
  } else {
    install_interrupt_handlers();
    out.line(std::string("Now switch the QRT9 off and on (power button on the side) to start the update") +
             (options.has_timeout ? "." : "; waiting for it as long as it takes (Ctrl+C stops)."));
    const uint32_t timeout_ms = run_timeout_ms(options);
    outcome = run_port(session, timeout_ms, g_interrupted,
                       [&out](FlashSession& s, uint32_t program_ms) { out.draw(s, program_ms); });
  }
  if (outcome.end == 0) outcome.end = std::time(nullptr);
  // The last draw lets --progress json report the final state. A bar it may paint is wiped before
  // the result line, which is printed even with --quiet.
  out.draw(session, 0);
  out.clear_bar();
  out.line(outcome.message, true);
  run_log.write(outcome.message + "\n");
  run_log.footer(result_word(outcome.code), outcome.code, outcome.retries, outcome.seconds);
  return outcome.code;
}

}  // namespace updater
