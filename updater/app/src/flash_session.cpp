/*
 * Drives one update job over one serial port and starts it again when the port was lost and came
 * back. The constructor loads the image, open_port() gives the job its port, start() sets the
 * first state, and each call of step() moves on either the job or the wait for the port. The job
 * holds plain pointers to this session's clock, output and port, so the session must stay in place
 * while the job is used.
 */
#include "updater/flash_session.h"

#include <sys/utsname.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "updater/image.h"
#include "updater/protocol.h"
#include "updater/text_format.h"

namespace updater {

namespace {
constexpr size_t kMaxImageBytes = 64u << 20;  // far beyond any flash of the instrument
}

bool read_image_file(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    *error = "cannot read the image " + path + ": " + std::strerror(errno);
    return false;
  }
  bytes->clear();
  uint8_t buf[65536];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    bytes->insert(bytes->end(), buf, buf + n);
    // Stops an endless or huge source from filling memory: at most one buffer beyond the limit is
    // kept, enough for the size check below to refuse it.
    if (bytes->size() > kMaxImageBytes) break;
  }
  bool failed = std::ferror(f) != 0;
  // fclose may change errno, so the cause of a failed read is kept before it.
  int saved = errno;
  std::fclose(f);
  if (failed) {
    *error = "cannot read the image " + path + ": " + std::strerror(saved);
    return false;
  }
  if (bytes->empty()) {
    *error = "the image " + path + " is empty";
    return false;
  }
  if (bytes->size() > kMaxImageBytes) {
    *error = "the image " + path + " is larger than 64 MiB: not a firmware image";
    return false;
  }
  return true;
}

FlashSession::FlashSession(const uint8_t* image, size_t length, uint32_t base_address, JobOutput& output)
    : output_(output) {
  job_.ticks = &ticks_;
  job_.output = &output_;
  // A constructor cannot return a failure, so the result is kept; start() refuses to run without a
  // loaded image.
  image_ready_ = load_image(job_, image, length, base_address);
}

void FlashSession::log_startup(const Edition& edition, const std::string& image_file) {
  utsname u{};
  if (uname(&u) == 0) {
    output_.log(format_text("Running on %s version: %s\n", u.sysname, u.release));
  }
  if (!image_file.empty()) {
    output_.log(format_text("Image from %s instead of the built-in image\n", image_file.c_str()));
  } else if (edition.demo_image) {
    output_.log("This build carries a demo image, not an instrument build\n");
  }
  output_.log(format_text("\nFlash Image Base %#x\n", job_.base_address));
  output_.log(format_text("Flash Image Size %#x bytes\n", static_cast<unsigned>(job_.image_size)));
  output_.flush_log();
}

bool FlashSession::open_port(const std::string& path, std::string* error) {
  // The old port goes first, so a failed open leaves the session with no port at all.
  close_port();
  job_.port_path = path;
  job_.baud_rate = kBaudRate;
  output_.log(format_text(" . Opening serial port %s at %ld baud\n", path.c_str(), static_cast<long>(kBaudRate)));
  output_.flush_log();
  auto port = std::make_unique<PosixSerialPort>(path, [this](const std::string& line) {
    output_.log(line);
    output_.flush_log();
  });
  port->set_cancel(cancel_);
  // step() does the reopening itself, because after a loss the job has to start again and not just
  // carry on with the new connection.
  port->set_auto_reopen(false);
  if (!port->open(error)) {
    // The port object is destroyed on return, so its error is copied for open_error().
    open_error_ = port->last_error();
    return false;
  }
  port_ = std::move(port);
  job_.port = port_.get();
  return true;
}

void FlashSession::set_cancel(std::function<bool()> cancel) {
  cancel_ = std::move(cancel);
  if (port_) port_->set_cancel(cancel_);
}

void FlashSession::close_port() {
  // Cleared before the port is destroyed, so the job never points to a dead one.
  job_.port = nullptr;
  port_.reset();
  lost_ = false;
}

bool FlashSession::start() {
  if (!image_ready_) return false;
  job_.state = JobState::Start;
  lost_ = false;
  // The counters belong to one run; restarts after a lost port go through step() and keep them.
  carried_retries_ = 0;
  restarts_ = 0;
  return true;
}

void FlashSession::step() {
  if (!lost_) {
    step_job(job_);
    // The loss is looked for after the job's step, so the log tells the state and offset at which
    // it struck.
    if (!port_ || !port_->is_lost()) return;
    lost_ = true;
    lost_since_ = ticks_.now_ms();
    last_lost_shown_ = 0;
    last_reopen_try_ = lost_since_;
    output_.log(format_text("\nPort %s lost in state %s at offset %#x\n", job_.port_path.c_str(),
                            state_name(job_.state), static_cast<unsigned>(job_.offset)));
    output_.show_status("port lost, waiting for it (0 s)");
    output_.flush_log();
    return;
  }
  const uint32_t now = ticks_.now_ms();
  const uint32_t seconds = (now - lost_since_) / 1000;
  // step() may be called many times a second; the status changes once per full second.
  if (seconds != last_lost_shown_) {
    last_lost_shown_ = seconds;
    output_.show_status(format_text("port lost, waiting for it (%u s)", seconds));
  }
  // At most one reopen try in 100 ms, the first one 100 ms after the loss was seen.
  if (now - last_reopen_try_ < 100) return;
  last_reopen_try_ = now;
  if (!port_->reopen()) return;
  lost_ = false;
  ++restarts_;
  // The retries made so far are added to the carried total before the job starts over.
  carried_retries_ += job_.retries;
  output_.log(format_text("Port %s is back after %u s: starting again from the contact request\n",
                          job_.port_path.c_str(), seconds));
  output_.flush_log();
  // The job goes through all its states again instead of going on at the offset it had reached.
  job_.state = JobState::Start;
}

}  // namespace updater
