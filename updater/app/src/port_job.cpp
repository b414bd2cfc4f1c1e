/*
 * Flashes one image over one serial port and shows how several such jobs are getting on. run()
 * drives a FlashSession through run_port and leaves its state in view_, guarded by mutex_;
 * show_ports polls copies of that state from another thread and prints them to stderr. The second
 * mutex, screen, is shared by the jobs so that their printed lines do not mix. A job can run again
 * and again: run() clears the done flag at its start, and the caller sets it after the last run.
 */
#include "updater/port_job.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "updater/command_line_run.h"
#include "updater/console_output.h"
#include "updater/flash_session.h"
#include "updater/parallel_run.h"
#include "updater/port_list.h"
#include "updater/text_format.h"

namespace updater {

PortJob::PortJob(std::string port, std::mutex& screen, const FlasherOptions& options)
    : port_(std::move(port)), screen_(screen), options_(options) {}

void PortJob::show_status(const std::string& text) {
  // The text arrives on the thread that runs the job, while show_ports reads view_ on its own.
  std::lock_guard<std::mutex> lock(mutex_);
  view_.status = text;
  // show_ports only polls, so a short-lived status could be overwritten unseen. Retries and the
  // first moment of a lost port are therefore queued as events too.
  if (text.rfind("retry ", 0) == 0 || text == "port lost, waiting for it (0 s)") view_.events.push_back(text);
}

void PortJob::log(const std::string& text) {
  log_.write(text);
  if (!options_.verbose) return;
  // Whole lines only, each with the port in front.
  pending_ += text;
  size_t nl;
  while ((nl = pending_.find('\n')) != std::string::npos) {
    // The lock is taken per line, so other ports may print between two lines but not inside one.
    std::lock_guard<std::mutex> lock(screen_);
    std::fprintf(stdout, "%s: %s\n", port_.c_str(), pending_.substr(0, nl).c_str());
    pending_.erase(0, nl + 1);
  }
}

void PortJob::flush_log() { log_.flush(); }

void PortJob::set_done(bool done) {
  std::lock_guard<std::mutex> lock(mutex_);
  view_.done = done;
}

bool PortJob::done() {
  std::lock_guard<std::mutex> lock(mutex_);
  return view_.done;
}

PortView PortJob::view() {
  // Copy and clear happen under one lock, so no event is lost or handed out twice. Only one reader
  // may poll, as a second one would miss the events the first took.
  std::lock_guard<std::mutex> lock(mutex_);
  PortView v = view_;
  view_.events.clear();
  return v;
}

PortOutcome PortJob::run(const RunImage& image, uint32_t timeout_ms, int line_columns) {
  PortOutcome outcome;
  outcome.start = std::time(nullptr);
  std::string error;
  // The log folder wins over the single log path. With neither set the run goes on without a log
  // file.
  const bool log_ok = !options_.log_dir.empty()    ? log_.open_in_dir(options_.log_dir, port_, outcome.start, &error)
                      : !options_.log_path.empty() ? log_.open(options_.log_path, &error)
                                                   : true;
  // A log that was asked for but cannot be opened ends the run before the port is touched.
  if (!log_ok) {
    outcome.code = kExitUsage;
    outcome.message = error;
    outcome.end = outcome.start;
    show_status(error);
    return outcome;
  }
  log_.header(image.edition.program, image.edition.version, image.info, port_, outcome.start);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // What an earlier run of the same job left must go, or show_ports would draw the old progress
    // line.
    view_.progress.clear();
    view_.done = false;
  }
  FlashSession session(image.bytes.data(), image.bytes.size(), image.edition.base_address, *this);
  session.log_startup(image.edition, image.file);
  if (!session.open_port(port_, &error)) {
    // This scan serves only the error text, which lists the ports that are there.
    const PortScan present = classify_ports(enumerate_serial_ports(), probe_port);
    outcome.code = kExitUsage;
    outcome.message = port_open_error_text(port_, session.open_error(), present);
    // The error text ends in a newline. It is dropped because log() below adds its own.
    outcome.message.pop_back();
    outcome.end = std::time(nullptr);
  } else {
    outcome = run_port(session, timeout_ms, g_interrupted, [&](FlashSession& s, uint32_t program_ms) {
      const FlashJob& job = s.job();
      if (options_.json_progress) {
        std::string json = progress_json(port_, job, s.port_lost(), s.retries());
        // The callback comes about every 10 ms, so a record is printed only when it differs from
        // the last one.
        if (json != last_json_) {
          std::lock_guard<std::mutex> lock(screen_);
          std::fputs(json.c_str(), stdout);
          std::fflush(stdout);
          last_json_ = json;
        }
      }
      std::string live = s.port_lost() ? format_text("port lost, waiting for it (%u s)", s.lost_seconds())
                                       : progress_line(job, program_ms, line_columns);
      // The texts are built before the lock is taken, and show_ports waits no longer than the
      // assignments need.
      std::lock_guard<std::mutex> lock(mutex_);
      view_.progress = live;
      view_.program_ms = program_ms;
      if (job.state == JobState::AwaitProgramAck) {
        // Without a live display, show_ports tells progress from this status text and parses the
        // number back out of it. The two formats must match.
        view_.status = format_text("programming %d%%", progress_percent(job));
      }
    });
  }
  log(outcome.message + "\n");
  log_.footer(result_word(outcome.code), outcome.code, outcome.retries, outcome.seconds);
  log_.close();
  std::lock_guard<std::mutex> lock(mutex_);
  view_.status = outcome.message;
  // With the progress empty, show_ports falls back to the status, which now holds the outcome.
  view_.progress.clear();
  return outcome;
}

PortJobs make_port_jobs(const FlasherOptions& options, std::mutex& screen) {
  PortJobs jobs;
  for (const auto& port : options.ports) {
    jobs.owned.push_back(std::make_unique<PortJob>(port, screen, options));
    // The raw pointers stay valid while jobs.owned grows, because each job has its own allocation.
    // They live only as long as owned does, and screen must outlive the jobs.
    jobs.shown.push_back(jobs.owned.back().get());
  }
  return jobs;
}

uint32_t run_timeout_ms(const FlasherOptions& options) {
  // 2.5 s becomes 2500 ms. Zero means no time limit, as run_port tests for it.
  return options.has_timeout ? static_cast<uint32_t>(options.timeout_s * 1000.0) : 0;
}

int port_line_columns(const std::vector<std::string>& ports, int columns) {
  size_t width = 0;
  for (const auto& port : ports) width = std::max(width, port.size());
  // Room is left for the padded port name and two spaces: 80 columns with "/dev/ttyUSB0" (12)
  // leave 66. The result may be negative on a narrow terminal; progress_line then returns an empty
  // text.
  return columns - static_cast<int>(width) - 2;
}

void show_ports(std::vector<PortJob*> jobs, const FlasherOptions& options, std::mutex& screen,
                const std::function<bool()>& finished) {
  // Redrawing in place needs a terminal and no other output that would disturb the cursor
  // position.
  const bool lines = !options.quiet && !options.verbose && !options.json_progress && isatty(STDERR_FILENO);
  size_t width = 0;
  for (const auto* job : jobs) width = std::max(width, job->port().size());
  std::vector<std::string> shown(jobs.size());
  std::vector<int> decile(jobs.size(), -1);
  bool drawn = false;
  for (;;) {
    // Asked before the views are read: a job that finishes during this pass is still drawn in the
    // next one, so its final status is not missed.
    const bool last = finished();
    const int columns = terminal_columns(STDERR_FILENO);
    std::string frame;
    std::string events;
    for (size_t i = 0; i < jobs.size(); ++i) {
      PortView v = jobs[i]->view();
      if (!options.quiet) {
        for (const auto& e : v.events) {
          events += format_text("%s%s: %s\n", lines ? "\r\033[K" : "", jobs[i]->port().c_str(), e.c_str());
        }
      }
      if (lines) {
        // One screen line per port, never longer than the terminal is wide,
        // so that the next frame overwrites it.
        std::string text = v.progress.empty() ? v.status : v.progress;
        text = text.substr(0, text.find('\n'));
        // The last frame stays on the screen: its results are told whole.
        const size_t room = columns > static_cast<int>(width) + 3 ? columns - width - 3 : 0;
        if (!last && text.size() > room) text.resize(room);
        frame += format_text("\r\033[K%-*s  %s\n", static_cast<int>(width), jobs[i]->port().c_str(), text.c_str());
      } else if (!options.quiet && v.status != shown[i]) {
        // In a pipe the progress at most every 10 %.
        int percent = -1;
        if (std::sscanf(v.status.c_str(), "programming %d%%", &percent) == 1) {
          // 37 % belongs to decile 3; once that is told, 39 % is skipped and 40 % is printed as
          // decile 4.
          if (percent / 10 <= decile[i]) continue;
          decile[i] = percent / 10;
        } else if (v.status.rfind("port lost, waiting for it (", 0) == 0) {
          unsigned s = 0;
          std::sscanf(v.status.c_str(), "port lost, waiting for it (%u", &s);
          if (s % 10 != 0) continue;
          if (s == 0) continue;  // told as an event
        } else if (v.status.rfind("retry ", 0) == 0) {
          continue;  // told as an event
        } else {
          // When contact is being made anew the percentages start over, so the decile is forgotten
          // and they are told again.
          if (v.status.rfind("Establishing", 0) == 0) decile[i] = -1;
        }
        std::lock_guard<std::mutex> lock(screen);
        std::fprintf(stderr, "%s: %s\n", jobs[i]->port().c_str(), v.status.c_str());
      }
      shown[i] = v.status;
    }
    if (lines) {
      // Events scroll up above the ports' lines.
      if (drawn) std::fprintf(stderr, "\033[%zuA", jobs.size());
      std::fputs((events + frame).c_str(), stderr);
      std::fflush(stderr);
      drawn = true;
    } else if (!events.empty()) {
      std::lock_guard<std::mutex> lock(screen);
      std::fputs(events.c_str(), stderr);
    }
    // Tested after the drawing, so the closing state is printed before the loop ends.
    if (last) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(lines ? 200 : 50));
  }
}

std::string run_record_fields(const std::string& port, const PortOutcome& o, const ImageInfo& image) {
  // The fields come without the outer braces, so that the caller can put its own before them. A
  // negative device_crc means that none was received and is written as null.
  return format_text(
      "\"port\":%s,\"result\":%s,\"exit_code\":%d,\"bytes\":%lld,\"seconds\":%.3f,\"message\":%s,"
      "\"start\":\"%s\",\"end\":\"%s\",\"image_size\":%zu,\"image_crc16\":\"0x%04x\",\"image_sha256\":\"%s\","
      "\"device_crc\":%s,\"retries\":%u",
      json_string(port).c_str(), json_string(result_word(o.code)).c_str(), o.code, static_cast<long long>(o.bytes),
      o.seconds, json_string(o.message).c_str(), utc_text(o.start).c_str(), utc_text(o.end).c_str(), image.size,
      image.crc16, image.sha256.c_str(),
      o.device_crc < 0 ? "null" : format_text("\"0x%04x\"", static_cast<unsigned>(o.device_crc)).c_str(), o.retries);
}

}  // namespace updater
