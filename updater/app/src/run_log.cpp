/*
 * Writes the log of a run to a file: a header, the session's text with the seconds since the
 * header before each line, and a footer with the result. A log is opened either by appending to a
 * given path or as a new file in a folder; then header, write and footer follow in that order.
 * While no file is open these calls do nothing, so callers need not ask whether a log is wanted.
 */
#include "updater/run_log.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "updater/parallel_run.h"
#include "updater/text_format.h"

namespace updater {
namespace {

// Makes the folder and its parents; true when it exists afterwards.
bool make_dirs(const std::string& dir) {
  struct stat st {};
  // The recursion stops at the first path that exists. A plain file in that place makes the whole
  // call fail.
  if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !make_dirs(dir.substr(0, slash))) return false;
  // EEXIST counts as success, because the thread of another port may make the same folder between
  // the check and this call.
  return mkdir(dir.c_str(), 0777) == 0 || errno == EEXIST;
}

std::string time_format(std::time_t t, const char* format) {
  std::tm tm{};
  // The reentrant form is needed, as several port threads can format times at once.
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}

}  // namespace

std::string utc_text(std::time_t t) { return time_format(t, "%Y-%m-%dT%H:%M:%SZ"); }
std::string utc_stamp(std::time_t t) { return time_format(t, "%Y%m%dT%H%M%SZ"); }

RunLog::~RunLog() { close(); }

bool RunLog::open(const std::string& path, std::string* error) {
  close();
  // Append mode keeps the logs of earlier runs in the same file.
  file_ = std::fopen(path.c_str(), "a");
  if (!file_) {
    *error = "cannot write the log " + path + ": " + std::strerror(errno);
    return false;
  }
  path_ = path;
  return true;
}

bool RunLog::open_in_dir(const std::string& dir, const std::string& port, std::time_t start, std::string* error) {
  if (!make_dirs(dir)) {
    *error = "cannot make the log folder " + dir + ": " + std::strerror(errno);
    return false;
  }
  std::string base = port_log_name(port);
  base.resize(base.size() - 4);  // without ".log"
  base = dir + "/" + base + "-" + utc_stamp(start);
  // The first name has no number; if it is taken, "-2" to "-999" are tried.
  for (int n = 1; n < 1000; ++n) {
    const std::string path = n == 1 ? base + ".log" : format_text("%s-%d.log", base.c_str(), n);
    // "x": made new, never an existing file.
    file_ = std::fopen(path.c_str(), "wx");
    if (file_) {
      path_ = path;
      return true;
    }
    // Only a taken name is worth another try. Any other error would come back for each number.
    if (errno != EEXIST) {
      *error = "cannot write the log " + path + ": " + std::strerror(errno);
      return false;
    }
  }
  *error = "cannot write a log in " + dir + ": too many runs within one second";
  return false;
}

void RunLog::close() {
  if (file_) std::fclose(file_);
  // A cleared pointer makes a second close harmless, such as the destructor's after an explicit
  // one.
  file_ = nullptr;
}

void RunLog::header(const std::string& tool, const std::string& version, const ImageInfo& image,
                    const std::string& port, std::time_t start) {
  if (!file_) return;
  // A steady clock, so that a change of the system time does not disturb the line times.
  start_ = std::chrono::steady_clock::now();
  line_start_ = true;
  std::fprintf(file_, "# %s %s\n# image %s, %zu bytes, CRC-16 0x%04x, SHA-256 %s\n# port %s\n# start %s\n",
               tool.c_str(), version.c_str(), image.name.c_str(), image.size, image.crc16, image.sha256.c_str(),
               port.c_str(), utc_text(start).c_str());
  std::fflush(file_);
}

void RunLog::write(const std::string& text) {
  if (!file_) return;
  // Read once, so lines passed in one call carry the same time.
  const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  size_t from = 0;
  while (from < text.size()) {
    if (line_start_) std::fprintf(file_, "[%9.3f] ", t);
    size_t nl = text.find('\n', from);
    size_t to = nl == std::string::npos ? text.size() : nl + 1;
    std::fwrite(text.data() + from, 1, to - from, file_);
    // The state outlives the call: "ab" and then "c\n" make one line with one time in front.
    line_start_ = nl != std::string::npos;
    from = to;
  }
}

void RunLog::flush() {
  if (file_) std::fflush(file_);
}

void RunLog::footer(const std::string& result, int exit_code, unsigned retries, double seconds) {
  if (!file_) return;
  // Ends a line the session left open, so that the result starts a line of its own.
  if (!line_start_) std::fputc('\n', file_);
  line_start_ = true;
  std::fprintf(file_, "# result %s, exit code %d, retries %u, duration %.1f s\n", result.c_str(), exit_code, retries,
               seconds);
  std::fflush(file_);
}

}  // namespace updater
