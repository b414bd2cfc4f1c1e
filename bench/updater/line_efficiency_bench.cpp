// Line efficiency of a whole update: the time the request and reply bytes
// need on a 921,600 baud 8E1 line, divided by the time the run took, with
// bootloader-sim holding the line at its real rate.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "child_process.h"
#include "updater/image.h"
#include "updater/posix_serial_port.h"
#include "updater/protocol.h"
#include "updater/steady_ticks.h"

namespace {

// Finds the simulator beside this executable: /a/b/bench gives /a/b/bootloader-sim. readlink
// writes no terminating zero, so the string is built from the returned length.
std::string sim_path() {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string dir = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
  return dir.substr(0, dir.rfind('/')) + "/bootloader-sim";
}

// Counts the bytes that cross the line in both directions.
class CountingPort : public updater::SerialPort {
 public:
  // Only a reference is kept, so the wrapped port must outlive this object.
  explicit CountingPort(updater::SerialPort& inner) : inner_(inner) {}
  int write(const uint8_t* data, int length) override {
    int n = inner_.write(data, length);
    bytes += n;
    return n;
  }
  int read(uint8_t* buffer, int capacity) override {
    int n = inner_.read(buffer, capacity);
    bytes += n;
    return n;
  }
  void purge() override { inner_.purge(); }
  void flush() override { inner_.flush(); }
  int64_t bytes = 0;

 private:
  updater::SerialPort& inner_;
};

class CountingOutput : public updater::JobOutput {
 public:
  void show_status(const std::string&) override {}
  void log(const std::string& text) override {
    // The whole text must match, newline included; if the job's log wording changes, resends
    // silently stays 0.
    if (text == "TIMEOUT\n") ++resends;
  }
  void flush_log() override {}
  int resends = 0;
};

void BM_ApplicationImageAtLineRate(benchmark::State& state) {
  const size_t kImageLength = 1572864;
  std::vector<uint8_t> image(kImageLength);
  // The product repeats every 256 bytes, and the shifted term adds 1 for each further 2048, so
  // neighbouring 2048-byte blocks differ: byte 0 is 0 and byte 2048 is 1.
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 131 + (i >> 11));
  double efficiency = 0, resends = 0, seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    e2e::Child sim;
    std::string dir = e2e::make_temp_dir();
    if (!sim.start(sim_path(), {"--line-rate", "--base", "0x08008000"}, dir + "/sim.err")) {
      state.SkipWithError("bootloader-sim did not start");
      return;
    }
    std::string path = sim.read_line();
    updater::SteadyTicks ticks;
    updater::PosixSerialPort port(path);
    if (!port.open()) {
      state.SkipWithError("cannot open the simulator's terminal");
      return;
    }
    CountingPort counting(port);
    CountingOutput out;
    updater::FlashJob job;
    job.port = &counting;
    job.ticks = &ticks;
    job.output = &out;
    updater::load_image(job, image.data(), image.size(), 0x08008000);
    job.state = updater::JobState::Start;
    // Start the clock at the first request: the link set-up is the
    // instrument's boot time, not the line's.
    state.ResumeTiming();
    const uint32_t start = ticks.now_ms();
    while (job.state != updater::JobState::Complete && job.state != updater::JobState::Failed) {
      updater::step_job(job);
      ticks.sleep_ms(10);
    }
    // Unsigned subtraction keeps the difference right even if the millisecond counter wraps during
    // the run. The time includes the 10 ms sleep after the last step.
    const uint32_t elapsed = ticks.now_ms() - start;
    state.PauseTiming();
    if (job.state != updater::JobState::Complete) {
      state.SkipWithError("the update did not complete");
      return;
    }
    seconds = elapsed / 1000.0;
    // An 8E1 byte takes 11 bits: start, 8 data, parity and stop. The image's 1,572,864 bytes alone
    // need about 18.8 s, so a 20 s run would give about 0.94 before counting protocol bytes.
    efficiency = (static_cast<double>(counting.bytes) * 11.0 / 921600.0) / seconds;
    resends = out.resends;
    sim.kill_and_wait();
    std::system(("rm -rf '" + dir + "'").c_str());
    state.ResumeTiming();
  }
  state.counters["efficiency"] = efficiency;
  state.counters["resends"] = resends;
  state.counters["run_s"] = seconds;
}

// Real time is used because the loop mostly sleeps, which processor time would not show. The
// counters hold the last iteration's values, so with more iterations they would not be averages.
BENCHMARK(BM_ApplicationImageAtLineRate)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
