#pragma once
#include <string>

namespace updater {

// Where a run reports: the one-line status of the front end and the
// diagnostic log (standard output in every front end).
class JobOutput {
 public:
  virtual ~JobOutput() = default;
  virtual void show_status(const std::string& text) = 0;
  virtual void log(const std::string& text) = 0;
  virtual void flush_log() = 0;
};

}  // namespace updater
