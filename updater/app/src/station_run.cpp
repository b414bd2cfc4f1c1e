/*
 * Flashes unit after unit on several ports until it is interrupted. Each port has a thread that
 * waits for the device node to appear, runs its PortJob, adds a record and waits for the node to
 * vanish. The threads share the records file and counters under one mutex, while the calling
 * thread draws their state with show_ports. It returns from there once each job has marked itself
 * done, joins the threads and sums up.
 */
#include "updater/station_run.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "updater/command_line_run.h"
#include "updater/console_output.h"
#include "updater/parallel_run.h"
#include "updater/port_job.h"
#include "updater/port_list.h"
#include "updater/text_format.h"

namespace updater {
namespace {

// Asks only whether the node exists, not whether it can be opened. A port that exists but cannot
// be opened is thus run and recorded as a failed unit.
bool present(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Sleeps in short steps until `done` says so or the station is stopped.
template <typename Done>
bool wait_until(Done done) {
  // False comes back only on an interrupt, so callers leave their loop on it. The stop is noticed
  // within about 100 ms.
  while (!g_interrupted.load()) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

struct Records {
  // Guards the file and the counters while the port threads run.
  std::mutex mutex;
  std::FILE* file = nullptr;
  int units = 0;
  int passed = 0;
  int failed = 0;
  int interrupted = 0;
};

}  // namespace

int run_station(const Edition& edition, const FlasherOptions& options, const std::vector<uint8_t>& image,
                const std::string& image_file) {
  Records records;
  records.file = std::fopen(options.records_path.c_str(), "a");
  if (!records.file) {
    std::fprintf(stderr, "%s: cannot write the records %s: %s\n", edition.program, options.records_path.c_str(),
                 std::strerror(errno));
    return kExitUsage;
  }
  std::mutex screen;
  const RunImage run_image{edition, image, image_file, describe_image(image_name(edition, image_file), image)};
  PortJobs port_jobs = make_port_jobs(options, screen);
  auto& jobs = port_jobs.owned;
  auto& shown = port_jobs.shown;
  // Installed before the threads start, so that Ctrl+C sets the flag that each loop watches.
  install_interrupt_handlers();
  if (!options.quiet) {
    std::fprintf(stderr, "Station on %zu port%s: connect a QRT9 and switch it off and on; Ctrl+C ends.\n", jobs.size(),
                 jobs.size() == 1 ? "" : "s");
  }
  const uint32_t timeout_ms = run_timeout_ms(options);
  const int columns = port_line_columns(options.ports, terminal_columns(STDERR_FILENO));
  std::vector<std::thread> threads;
  for (auto& owned : jobs) {
    // The job pointer is copied because owned changes with each turn of the loop. The rest is held
    // by reference, so the threads must be joined before this function returns.
    threads.emplace_back([&, job = owned.get()] {
      while (!g_interrupted.load()) {
        job->show_status("waiting for a unit");
        if (!wait_until([&] { return present(job->port()); })) break;
        PortOutcome outcome = job->run(run_image, timeout_ms, columns);
        {
          std::lock_guard<std::mutex> lock(records.mutex);
          // Counted under the same lock as the write, so the unit numbers rise in the order of the
          // records, across all ports.
          const int unit = ++records.units;
          if (outcome.code == kExitCompleted) {
            ++records.passed;
          } else if (outcome.code == kExitInterrupted) {
            ++records.interrupted;  // its flash may hold part of the image: recorded too
          } else {
            ++records.failed;
          }
          std::fprintf(records.file, "{\"unit\":%d,\"tool\":%s,\"version\":%s,%s}\n", unit,
                       json_string(edition.program).c_str(), json_string(edition.version).c_str(),
                       run_record_fields(job->port(), outcome, run_image.info).c_str());
          // Each record is handed to the system at once and does not wait for the station to end.
          std::fflush(records.file);
        }
        if (outcome.code == kExitInterrupted) break;
        job->show_status(std::string(result_word(outcome.code)) + ": " + outcome.message +
                         "; waiting for the unit to go away");
        // Without this wait the unit just handled would be flashed again at once.
        if (!wait_until([&] { return !present(job->port()); })) break;
      }
      // Set on each way out of the loop, since show_ports runs until all the jobs are done.
      job->set_done(true);
    });
  }
  show_ports(shown, options, screen, [&] {
    for (auto* job : shown)
      if (!job->done()) return false;
    return true;
  });
  for (auto& t : threads) t.join();
  std::fclose(records.file);
  std::fprintf(stderr, "Station ended: %d unit%s, %d passed, %d failed%s\n", records.units,
               records.units == 1 ? "" : "s", records.passed, records.failed,
               records.interrupted > 0 ? format_text(", %d interrupted", records.interrupted).c_str() : "");
  // Interrupted units are counted but do not change the code: three passed and one interrupted
  // still give kExitCompleted.
  return records.failed == 0 ? kExitCompleted : kExitVerifyFailed;
}

}  // namespace updater
