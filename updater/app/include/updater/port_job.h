#pragma once
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "updater/edition.h"
#include "updater/flasher_options.h"
#include "updater/image_info.h"
#include "updater/job_output.h"
#include "updater/port_run.h"
#include "updater/run_log.h"

namespace updater {

// What the screen shows of one port; written by the port's thread.
struct PortView {
  std::string status = "waiting";
  std::string progress;  // the live line while the image goes out or the port is lost
  uint32_t program_ms = 0;
  bool done = false;
  std::vector<std::string> events;  // retries and lost ports since the last look: each told as a line
};

// The image of a run and how it is told in the records.
struct RunImage {
  const Edition& edition;
  const std::vector<uint8_t>& bytes;
  std::string file;  // empty: the built-in image
  ImageInfo info;
};

// One port's job on a thread of its own: runs of the update on that port,
// each with its own log (in --log-dir), what the screen shows, and the
// outcome of the last run.
class PortJob : public JobOutput {
 public:
  PortJob(std::string port, std::mutex& screen, const FlasherOptions& options);

  const std::string& port() const { return port_; }
  // One run: opens the port, updates the unit, closes the port. The live
  // line is made for `line_columns` (see port_line_columns).
  PortOutcome run(const RunImage& image, uint32_t timeout_ms, int line_columns);
  void show_status(const std::string& text) override;
  void log(const std::string& text) override;
  void flush_log() override;
  void set_done(bool done);
  bool done();
  // What the screen shows; takes the events with it.
  PortView view();

 private:
  std::string port_;
  std::mutex& screen_;
  const FlasherOptions& options_;
  RunLog log_;
  std::string pending_;
  std::mutex mutex_;
  PortView view_;
  std::string last_json_;
};

// One job per port of the options, all sharing one screen lock: `owned`
// keeps them, `shown` lists them in port order for the live lines.
struct PortJobs {
  std::vector<std::unique_ptr<PortJob>> owned;
  std::vector<PortJob*> shown;
};
PortJobs make_port_jobs(const FlasherOptions& options, std::mutex& screen);

// The run's time limit from --timeout, in ms; 0 when none was given.
uint32_t run_timeout_ms(const FlasherOptions& options);

// The columns left for a port's live line on a terminal of `columns`, once
// the longest port name and its gap are in front.
int port_line_columns(const std::vector<std::string>& ports, int columns);

// Draws the ports' lines until `finished` says so: on a terminal one line
// per port, fitted to its width and drawn over the previous ones; in a pipe
// each new status as a line with the port in front.
void show_ports(std::vector<PortJob*> jobs, const FlasherOptions& options, std::mutex& screen,
                const std::function<bool()>& finished);

// The fields of a run's record in JSON, without braces: port, result, exit
// code, message, start and end (UTC), seconds, bytes, the image's size,
// CRC-16 and SHA-256, the device's CRC and the retries.
std::string run_record_fields(const std::string& port, const PortOutcome& outcome, const ImageInfo& image);

}  // namespace updater
