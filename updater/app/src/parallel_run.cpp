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
#include "updater/port_list.h"
#include "updater/text_format.h"

namespace updater {
namespace {

// What the main thread shows of one port; written by the port's thread.
struct PortView {
  std::string status = "waiting";
  std::string progress;  // the bar while the image goes out
  bool done = false;
};

// One port's job: its session, its log file and what it shows.
class PortJob : public JobOutput {
 public:
  PortJob(std::string port, std::mutex& screen, bool verbose) : port_(std::move(port)), screen_(screen), verbose_(verbose) {}
  ~PortJob() override {
    if (log_file_) std::fclose(log_file_);
  }

  const std::string& port() const { return port_; }
  bool open_log(const std::string& path, std::string* error) {
    log_file_ = std::fopen(path.c_str(), "w");
    if (!log_file_) *error = "cannot write the log " + path + ": " + std::strerror(errno);
    return log_file_ != nullptr;
  }

  void show_status(const std::string& text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    view_.status = text;
  }
  void log(const std::string& text) override {
    if (log_file_) std::fputs(text.c_str(), log_file_);
    if (!verbose_) return;
    // Whole lines only, each with the port in front.
    pending_ += text;
    size_t nl;
    while ((nl = pending_.find('\n')) != std::string::npos) {
      std::lock_guard<std::mutex> lock(screen_);
      std::fprintf(stdout, "%s: %s\n", port_.c_str(), pending_.substr(0, nl).c_str());
      pending_.erase(0, nl + 1);
    }
  }
  void flush_log() override {
    if (log_file_) std::fflush(log_file_);
  }

  void run(const Edition& edition, const std::vector<uint8_t>& image, const std::string& image_file,
           uint32_t timeout_ms) {
    FlashSession session(image.data(), image.size(), edition.base_address, *this);
    session.log_startup(edition, image_file);
    std::string error;
    if (!session.open_port(port_, &error)) {
      const PortScan present = classify_ports(enumerate_serial_ports(), probe_port);
      outcome_.code = kExitUsage;
      outcome_.message = port_open_error_text(port_, session.open_error(), present);
      outcome_.message.pop_back();
    } else {
      outcome_ = run_port(session, timeout_ms, g_interrupted, [this](const FlashJob& job, uint32_t program_ms) {
        std::string bar = progress_text(job, program_ms, 20);
        std::lock_guard<std::mutex> lock(mutex_);
        view_.progress = bar;
      });
    }
    log(outcome_.message + "\n");
    flush_log();
    std::lock_guard<std::mutex> lock(mutex_);
    view_.status = outcome_.message;
    view_.progress.clear();
    view_.done = true;
  }

  PortView view() {
    std::lock_guard<std::mutex> lock(mutex_);
    return view_;
  }
  const PortOutcome& outcome() const { return outcome_; }

 private:
  std::string port_;
  std::mutex& screen_;
  bool verbose_;
  std::FILE* log_file_ = nullptr;
  std::string pending_;
  std::mutex mutex_;
  PortView view_;
  PortOutcome outcome_;
};

std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += format_text("\\u%04x", c);
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

}  // namespace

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

std::string port_log_name(const std::string& port) {
  std::string name = port;
  while (!name.empty() && name.front() == '/') name.erase(0, 1);
  for (char& c : name) {
    if (c == '/' || c == '\\' || c == ':') c = '_';
  }
  return (name.empty() ? "port" : name) + ".log";
}

std::string summary_table(const std::vector<PortSummary>& rows) {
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

std::string summary_json(const std::vector<PortSummary>& rows) {
  int worst = kExitCompleted;
  std::string ports;
  for (const auto& r : rows) {
    worst = worse_exit_code(worst, r.outcome.code);
    if (!ports.empty()) ports += ",";
    ports += format_text("{\"port\":%s,\"result\":%s,\"exit_code\":%d,\"bytes\":%lld,\"seconds\":%.3f,\"message\":%s}",
                         json_string(r.port).c_str(), json_string(result_word(r.outcome.code)).c_str(),
                         r.outcome.code, static_cast<long long>(r.outcome.bytes), r.outcome.seconds,
                         json_string(r.outcome.message).c_str());
  }
  return format_text("{\"exit_code\":%d,\"ports\":[%s]}\n", worst, ports.c_str());
}

int run_parallel(const Edition& edition, const FlasherOptions& options, const std::vector<uint8_t>& image,
                 const std::string& image_file) {
  std::mutex screen;
  std::vector<std::unique_ptr<PortJob>> jobs;
  for (const auto& port : options.ports) {
    jobs.push_back(std::make_unique<PortJob>(port, screen, options.verbose));
    if (!options.log_dir.empty()) {
      std::string error;
      if (!jobs.back()->open_log(options.log_dir + "/" + port_log_name(port), &error)) {
        std::fprintf(stderr, "%s: %s\n", edition.program, error.c_str());
        return kExitUsage;
      }
    }
  }
  install_interrupt_handlers();
  const bool lines = !options.quiet && !options.verbose && isatty(STDERR_FILENO);
  if (!options.quiet) {
    std::fprintf(stderr, "Updating %zu instruments: now switch each QRT9 off and on (power button on the side).\n",
                 jobs.size());
  }
  const uint32_t timeout_ms = options.has_timeout ? static_cast<uint32_t>(options.timeout_s * 1000.0) : 0;
  std::vector<std::thread> threads;
  for (auto& job : jobs) {
    threads.emplace_back([&, j = job.get()] { j->run(edition, image, image_file, timeout_ms); });
  }
  size_t columns = 80;
  winsize ws{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) columns = ws.ws_col;
  size_t width = 0;
  for (const auto& port : options.ports) width = std::max(width, port.size());
  std::vector<std::string> shown(jobs.size());
  bool drawn = false;
  for (;;) {
    bool all_done = true;
    std::string frame;
    for (size_t i = 0; i < jobs.size(); ++i) {
      PortView v = jobs[i]->view();
      all_done = all_done && v.done;
      std::string text = v.progress.empty() ? v.status : v.progress;
      if (lines) {
        // One screen line per port, so that the next frame overwrites it.
        text = text.substr(0, text.find('\n'));
        if (text.size() + width + 2 >= columns) text.resize(columns > width + 3 ? columns - width - 3 : 0);
        frame += format_text("\r\033[K%-*s  %s\n", static_cast<int>(width), jobs[i]->port().c_str(), text.c_str());
      } else if (!options.quiet && v.status != shown[i]) {
        std::lock_guard<std::mutex> lock(screen);
        std::fprintf(stderr, "%s: %s\n", jobs[i]->port().c_str(), v.status.c_str());
      }
      shown[i] = v.status;
    }
    if (lines) {
      // The lines of the ports, drawn over the previous ones.
      if (drawn) std::fprintf(stderr, "\033[%zuA", jobs.size());
      std::fputs(frame.c_str(), stderr);
      std::fflush(stderr);
      drawn = true;
    }
    if (all_done) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(lines ? 200 : 50));
  }
  for (auto& t : threads) t.join();

  std::vector<PortSummary> rows;
  int code = kExitCompleted;
  for (const auto& job : jobs) {
    rows.push_back({job->port(), job->outcome()});
    code = worse_exit_code(code, job->outcome().code);
    if (job->outcome().code != kExitCompleted && (options.quiet || lines)) {
      // Lines in a pipe told it already.
      std::fprintf(stderr, "%s: %s\n", job->port().c_str(), job->outcome().message.c_str());
    }
  }
  std::fflush(stderr);
  std::fputs((options.json ? summary_json(rows) : summary_table(rows)).c_str(), stdout);
  std::fflush(stdout);
  return code;
}

}  // namespace updater
