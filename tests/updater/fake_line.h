#pragma once
// A scripted serial line and clock for protocol tests: no real waiting.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "updater/flash_job.h"
#include "updater/frames.h"

namespace updater_test {

using Bytes = std::vector<uint8_t>;

// Time moves only when the code under test waits or reads.
class FakeClock : public updater::TickSource {
 public:
  explicit FakeClock(uint32_t start = 1000) : now_(start) {}
  uint32_t now_ms() override { return now_; }
  void sleep_ms(uint32_t ms) override { now_ += ms; }
  void advance(uint32_t ms) { now_ += ms; }

 private:
  uint32_t now_;
};

// Each write goes to `device` (when set), whose answers queue up as bursts;
// a read returns the next burst after the 20 ms quiet time, or nothing after
// the 100 ms total time.
class FakePort : public updater::SerialPort {
 public:
  explicit FakePort(FakeClock& clock) : clock_(clock) {}

  std::function<std::vector<Bytes>(const Bytes& request)> device;
  std::vector<Bytes> written;
  std::deque<Bytes> incoming;
  int purges = 0;

  int write(const uint8_t* data, int length) override {
    Bytes request(data, data + length);
    written.push_back(request);
    if (device) {
      for (auto& burst : device(request)) incoming.push_back(std::move(burst));
    }
    return length;
  }
  int read(uint8_t* buffer, int capacity) override {
    if (incoming.empty()) {
      clock_.advance(updater::kReadTotalMs);
      return 0;
    }
    Bytes burst = std::move(incoming.front());
    incoming.pop_front();
    int n = std::min<int>(capacity, static_cast<int>(burst.size()));
    std::copy(burst.begin(), burst.begin() + n, buffer);
    clock_.advance(updater::kReadIntervalMs);
    return n;
  }
  void purge() override {
    ++purges;
    incoming.clear();
  }
  void flush() override {}

 private:
  FakeClock& clock_;
};

// Collects the status texts and the log.
class RecordingOutput : public updater::JobOutput {
 public:
  std::vector<std::string> statuses;
  std::string log_text;
  void show_status(const std::string& text) override { statuses.push_back(text); }
  void log(const std::string& text) override { log_text += text; }
  void flush_log() override {}
  int count(const std::string& needle) const {
    int n = 0;
    for (size_t pos = log_text.find(needle); pos != std::string::npos; pos = log_text.find(needle, pos + 1)) ++n;
    return n;
  }
};

// A reply of the given bytes with the frame CRC appended.
inline Bytes with_crc(Bytes bytes) {
  size_t n = bytes.size();
  bytes.resize(n + 2);
  updater::append_crc(bytes.data(), static_cast<int>(n));
  return bytes;
}

}  // namespace updater_test
