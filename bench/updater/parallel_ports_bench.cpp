// The production line's scaling: app-flasher updates four simulated
// instruments at once, each bootloader-sim holding its line at the real
// 921,600 baud, against the same update on one port. Reports each port's
// throughput and the ratio of the four ports' aggregate to four times one
// port's (1.0: the ports cost each other nothing).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

std::string sibling(const char* name) {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string dir = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
  return dir.substr(0, dir.rfind('/')) + "/" + name;
}

// The numbers after every `"key":` in the JSON summary.
std::vector<double> json_numbers(const std::string& json, const std::string& key) {
  std::vector<double> values;
  const std::string needle = "\"" + key + "\":";
  for (size_t p = json.find(needle); p != std::string::npos; p = json.find(needle, p + 1)) {
    values.push_back(std::stod(json.substr(p + needle.size())));
  }
  return values;
}

struct Round {
  bool ok = false;
  double bytes = 0;    // all ports together
  double seconds = 0;  // the slowest port
};

// One run of app-flasher over `ports` simulators at line rate.
Round update(int ports, const std::string& image_file, const std::string& dir) {
  Round round;
  std::vector<std::unique_ptr<e2e::Child>> sims;
  std::vector<std::string> args{"--image", image_file, "--json", "--quiet"};
  for (int i = 0; i < ports; ++i) {
    sims.push_back(std::make_unique<e2e::Child>());
    if (!sims.back()->start(sibling("bootloader-sim"), {"--line-rate", "--base", "0x08008000"},
                            dir + "/sim" + std::to_string(i) + ".err")) {
      return round;
    }
    args.push_back("--port");
    args.push_back(sims.back()->read_line());
  }
  e2e::Child tool;
  if (!tool.start(sibling("app-flasher"), args, dir + "/tool.err")) return round;
  if (tool.wait(300000) != 0) return round;
  auto bytes = json_numbers(tool.output(), "bytes");
  auto seconds = json_numbers(tool.output(), "seconds");
  if (bytes.size() != static_cast<size_t>(ports) || seconds.size() != bytes.size()) return round;
  for (double b : bytes) round.bytes += b;
  round.seconds = *std::max_element(seconds.begin(), seconds.end());
  round.ok = round.seconds > 0;
  return round;
}

void BM_FourPortsAgainstOne(benchmark::State& state) {
  const std::string dir = e2e::make_temp_dir();
  const std::string image_file = dir + "/image.bin";
  std::string image(24 * 16384, '\0');  // 24 program requests, about 5 s at line rate
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 131 + (i >> 11));
  e2e::write_file(image_file, image);
  double one = 0, four = 0;
  for (auto _ : state) {
    Round single = update(1, image_file, dir);
    Round parallel = update(4, image_file, dir);
    if (!single.ok || !parallel.ok) {
      state.SkipWithError("an update did not complete");
      break;
    }
    one = single.bytes / single.seconds;
    four = parallel.bytes / parallel.seconds;
  }
  std::system(("rm -rf '" + dir + "'").c_str());
  state.counters["one_port_KiB_s"] = one / 1024;
  state.counters["four_ports_KiB_s"] = four / 1024;
  state.counters["scaling"] = one > 0 ? four / (4 * one) : 0;  // target at least 0.9
}

BENCHMARK(BM_FourPortsAgainstOne)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
