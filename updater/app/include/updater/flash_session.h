#pragma once
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "updater/edition.h"
#include "updater/flash_job.h"
#include "updater/posix_serial_port.h"
#include "updater/steady_ticks.h"

namespace updater {

// Reads an image file that replaces the built-in one. False with a clear
// reason for a missing, unreadable, empty or oversized file.
bool read_image_file(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);

// One update tool's job with its port and clock, as both front ends drive
// it: open a port, start a run, step it from a timer, close the port.
class FlashSession {
 public:
  FlashSession(const uint8_t* image, size_t length, uint32_t base_address, JobOutput& output);

  // The start-up lines of the log: platform, image base and padded size.
  void log_startup(const Edition& edition, const std::string& image_file);
  // Asked while a write waits for the device; true ends the wait (see
  // PosixSerialPort::set_cancel). Applies to the open port and later ones.
  void set_cancel(std::function<bool()> cancel);
  // Closes a port that is open, then opens and configures `path`.
  bool open_port(const std::string& path, std::string* error);
  void close_port();
  // The system error number of the last failed open_port.
  int open_error() const { return open_error_; }
  bool port_open() const { return port_ != nullptr; }
  // False when the image was refused (empty): no run can start.
  bool image_ready() const { return image_ready_; }
  // Starts a run from the beginning; false (and nothing starts) without an
  // image.
  bool start();
  // One step of the run. When the port goes away mid-run the steps wait for
  // it instead ("port lost, waiting for it (N s)" once a second); when it is
  // back the run starts again from the contact request, never mid-image:
  // the device on that path may be another instrument.
  void step();
  bool port_lost() const { return lost_; }
  // Whole seconds since the port went away.
  uint32_t lost_seconds() { return lost_ ? (ticks_.now_ms() - lost_since_) / 1000 : 0; }
  // Retries of the run, including those before a restart after a lost port.
  uint32_t retries() const { return carried_retries_ + job_.retries; }
  // How often the run started again after a lost port.
  int restarts() const { return restarts_; }
  const FlashJob& job() const { return job_; }
  TickSource& ticks() { return ticks_; }

 private:
  FlashJob job_;
  SteadyTicks ticks_;
  std::unique_ptr<PosixSerialPort> port_;
  JobOutput& output_;
  int open_error_ = 0;
  bool lost_ = false;
  uint32_t lost_since_ = 0;
  uint32_t last_lost_shown_ = 0;
  uint32_t last_reopen_try_ = 0;
  uint32_t carried_retries_ = 0;
  int restarts_ = 0;
  bool image_ready_ = false;
  std::function<bool()> cancel_;
};

}  // namespace updater
