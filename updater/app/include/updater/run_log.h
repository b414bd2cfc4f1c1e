#pragma once
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "updater/image_info.h"

namespace updater {

// The date and time in ISO 8601, UTC, to the second ("2026-12-16T21:51:00Z").
std::string utc_text(std::time_t t);
// The same without separators, for file names ("20261216T215100Z").
std::string utc_stamp(std::time_t t);

// The protocol log of one run in a file that is never overwritten: a header
// (tool and version, image name, size, CRC-16 and SHA-256, port, start
// time), every line stamped with the seconds since the start, and a footer
// with the result, exit code, retries and duration.
class RunLog {
 public:
  RunLog() = default;
  ~RunLog();
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  // Appends to `path`. False with the reason in `error`.
  bool open(const std::string& path, std::string* error);
  // A new file in `dir` (made when missing) named after the port and the
  // start time; a second run within the same second gets a number added.
  bool open_in_dir(const std::string& dir, const std::string& port, std::time_t start, std::string* error);
  bool is_open() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }
  void close();

  void header(const std::string& tool, const std::string& version, const ImageInfo& image, const std::string& port,
              std::time_t start);
  void write(const std::string& text);
  void flush();
  void footer(const std::string& result, int exit_code, unsigned retries, double seconds);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  bool line_start_ = true;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace updater
