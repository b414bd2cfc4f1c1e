/*
 * Updates several ports at once, with one thread per port, while the calling thread shows the
 * progress. Each thread writes only its own place in the outcomes, and these are read after the
 * join, so they need no lock. When all are through, a table or JSON summary goes to standard
 * output and the exit codes are merged into one. The formatting helpers for that summary stand
 * first.
 */
#include "updater/parallel_run.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "updater/command_line_run.h"
#include "updater/flash_session.h"
#include "updater/console_output.h"
#include "updater/port_job.h"
#include "updater/port_list.h"
#include "updater/text_format.h"

namespace updater {

// The longest word, "reset unconfirmed", has 17 letters and fills the RESULT column of
// summary_table exactly; a longer one needs a wider column.
const char* result_word(int code) {
  switch (code) {
    case kExitCompleted: return "completed";
    case kExitVerifyFailed: return "verify failed";
    case kExitUsage: return "port error";
    case kExitTimeout: return "timeout";
    case kExitResetUnconfirmed: return "reset unconfirmed";
    case kExitInterrupted: return "interrupted";
    default: return "error";
  }
}

// "/dev/ttyACM0" becomes "dev_ttyACM0.log", and a path of slashes only becomes "port.log".
std::string port_log_name(const std::string& port) {
  std::string name = port;
  while (!name.empty() && name.front() == '/') name.erase(0, 1);
  for (char& c : name) {
    if (c == '/' || c == '\\' || c == ':') c = '_';
  }
  return (name.empty() ? "port" : name) + ".log";
}

std::string summary_table(const std::vector<PortSummary>& rows) {
  // Starts at the length of the heading "PORT", so short port names do not break the columns.
  size_t width = 4;
  for (const auto& r : rows) width = std::max(width, r.port.size());
  const int w = static_cast<int>(width);
  std::string text = format_text("%-*s  %-17s  %10s  %8s\n", w, "PORT", "RESULT", "BYTES", "SECONDS");
  for (const auto& r : rows) {
    text += format_text("%-*s  %-17s  %10lld  %8.1f\n", w, r.port.c_str(), result_word(r.outcome.code),
                        static_cast<long long>(r.outcome.bytes), r.outcome.seconds);
  }
  return text;
}

std::string summary_json(const std::vector<PortSummary>& rows, const Edition& edition, const ImageInfo& image) {
  int worst = kExitCompleted;
  std::string ports;
  for (const auto& r : rows) {
    worst = worse_exit_code(worst, r.outcome.code);
    if (!ports.empty()) ports += ",";
    // run_record_fields gives the inside of the object; the braces are added here.
    ports += "{" + run_record_fields(r.port, r.outcome, image) + "}";
  }
  return format_text("{\"tool\":%s,\"version\":%s,\"exit_code\":%d,\"ports\":[%s]}\n",
                     json_string(edition.program).c_str(), json_string(edition.version).c_str(), worst, ports.c_str());
}

int run_parallel(const Edition& edition, const FlasherOptions& options, const std::vector<uint8_t>& image,
                 const std::string& image_file) {
  std::mutex screen;
  // Described once for all ports. The threads use this and other locals by reference, so they must
  // be joined before the function returns.
  const RunImage run_image{edition, image, image_file, describe_image(image_name(edition, image_file), image)};
  PortJobs port_jobs = make_port_jobs(options, screen);
  auto& jobs = port_jobs.owned;
  auto& shown = port_jobs.shown;
  install_interrupt_handlers();
  if (!options.quiet) {
    std::fprintf(stderr, "Updating %zu instrument%s: now switch each QRT9 off and on (power button on the side).\n",
                 jobs.size(), jobs.size() == 1 ? "" : "s");
  }
  const uint32_t timeout_ms = run_timeout_ms(options);
  // Given its full size before the threads start: growing it later would move the places they
  // write to.
  std::vector<PortOutcome> outcomes(jobs.size());
  std::vector<std::thread> threads;
  std::atomic<size_t> running{jobs.size()};
  const int columns = port_line_columns(options.ports, terminal_columns(STDERR_FILENO));
  for (size_t i = 0; i < jobs.size(); ++i) {
    // i is copied because the loop goes on changing it while the thread runs.
    threads.emplace_back([&, i] {
      outcomes[i] = jobs[i]->run(run_image, timeout_ms, columns);
      // The outcome is stored and the job marked done before the count drops, so a count of 0
      // means that every job is finished.
      jobs[i]->set_done(true);
      --running;
    });
  }
  show_ports(shown, options, screen, [&] { return running.load() == 0; });
  for (auto& t : threads) t.join();

  std::vector<PortSummary> rows;
  int code = kExitCompleted;
  const bool lines = !options.quiet && !options.verbose && !options.json_progress && isatty(STDERR_FILENO);
  for (size_t i = 0; i < jobs.size(); ++i) {
    // Rows follow the order of the jobs, not the order in which they finished.
    rows.push_back({jobs[i]->port(), outcomes[i]});
    code = worse_exit_code(code, outcomes[i].code);
    // With --quiet or the live display on a terminal the cause of a failure is printed here, as
    // the summary table shows only the result word.
    if (outcomes[i].code != kExitCompleted && (options.quiet || lines)) {
      // Lines in a pipe told it already.
      std::fprintf(stderr, "%s: %s\n", jobs[i]->port().c_str(), outcomes[i].message.c_str());
    }
  }
  std::fflush(stderr);
  std::fputs((options.json ? summary_json(rows, edition, run_image.info) : summary_table(rows)).c_str(), stdout);
  std::fflush(stdout);
  return code;
}

}  // namespace updater
