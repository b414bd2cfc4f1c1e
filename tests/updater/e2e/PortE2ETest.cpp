// The POSIX serial port and the protocol core against bootloader-sim on a
// real pseudo-terminal.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <thread>

#include "../fake_line.h"
#include "child_process.h"
#include "updater/image.h"
#include "updater/posix_serial_port.h"
#include "updater/protocol.h"
#include "updater/steady_ticks.h"

using namespace updater;

namespace {

std::string sim_program() { return e2e::program_from_env("QRT9_BOOTLOADER_SIM"); }

std::vector<uint8_t> demo_bytes(size_t n) {
  std::vector<uint8_t> v(n);
  uint32_t x = 12345;
  for (auto& b : v) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<uint8_t>(x);
  }
  return v;
}

struct RunResult {
  JobState state;
  updater_test::RecordingOutput out;
};

// Runs the protocol on the port at `path` as the front ends do: one step,
// then 10 ms, until the run ends or the deadline passes. `between` runs after
// every step.
RunResult run_job(const std::string& path, const std::vector<uint8_t>& image, uint32_t base, int deadline_ms,
                  const std::function<void(const FlashJob&)>& between = {}) {
  RunResult result;
  SteadyTicks ticks;
  PosixSerialPort port(path, [&](const std::string& line) { result.out.log(line); });
  std::string error;
  EXPECT_TRUE(port.open(&error)) << error;
  FlashJob job;
  job.port = &port;
  job.ticks = &ticks;
  job.output = &result.out;
  EXPECT_TRUE(load_image(job, image.data(), image.size(), base));
  job.state = JobState::Start;
  const uint32_t start = ticks.now_ms();
  while (job.state != JobState::Complete && job.state != JobState::Failed &&
         ticks.now_ms() - start < static_cast<uint32_t>(deadline_ms)) {
    step_job(job);
    if (between) between(job);
    ticks.sleep_ms(10);
  }
  result.state = job.state;
  return result;
}

class PortE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(sim_program().empty()) << "QRT9_BOOTLOADER_SIM is not set";
    dir_ = e2e::make_temp_dir();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  // Starts a simulator; returns the path of its terminal.
  std::string start_sim(e2e::Child& sim, std::vector<std::string> args, const std::string& name = "sim") {
    EXPECT_TRUE(sim.start(sim_program(), args, dir_ + "/" + name + ".err"));
    std::string path = sim.read_line();
    EXPECT_EQ(path.rfind("/dev/", 0), 0u) << path << sim.error_output();
    return path;
  }

  std::string dir_;
};

TEST_F(PortE2E, ProgramsImageAndDumpEqualsPaddedImage) {
  e2e::Child sim;
  const std::string dump = dir_ + "/flash.bin";
  std::string path = start_sim(sim, {"--dump", dump, "--exit-after-reset", "--base", "0x08008000"});
  auto image = demo_bytes(40 * 1024);
  RunResult r = run_job(path, image, 0x08008000, 20000);
  EXPECT_EQ(r.state, JobState::Complete) << r.out.log_text;
  EXPECT_EQ(sim.wait(5000), 0) << sim.error_output();
  auto padded = pad_image(image.data(), image.size());
  EXPECT_EQ(e2e::read_file(dump), std::string(padded.begin(), padded.end()));
  EXPECT_EQ(r.out.count("TIMEOUT"), 0);
  EXPECT_EQ(r.out.count("PROG ADDR"), 3);
}

// The instrument takes nothing for 2.5 s with the second request half
// written: the write waits, the frame goes out whole, and the run merely
// takes longer (no resend, no stub of a frame glued to the next one).
TEST_F(PortE2E, WriteStallMidFrameOnlyDelaysTheRun) {
  e2e::Child sim;
  const std::string dump = dir_ + "/flash.bin";
  std::string path = start_sim(sim, {"--dump", dump, "--exit-after-reset", "--stall-ms", "2500", "--verbose"});
  auto image = demo_bytes(40 * 1024);
  SteadyTicks clock;
  const uint32_t start = clock.now_ms();
  RunResult r = run_job(path, image, 0x08000000, 30000);
  const uint32_t took = clock.now_ms() - start;
  EXPECT_EQ(r.state, JobState::Complete) << r.out.log_text;
  EXPECT_EQ(sim.wait(5000), 0) << sim.error_output();
  EXPECT_NE(sim.error_output().find("line held full"), std::string::npos) << sim.error_output();
  EXPECT_GE(took, 2500u);  // the stall did happen
  auto padded = pad_image(image.data(), image.size());
  EXPECT_EQ(e2e::read_file(dump), std::string(padded.begin(), padded.end()));
  EXPECT_EQ(r.out.count("TIMEOUT"), 0) << r.out.log_text;
  EXPECT_EQ(r.out.count("PROG ADDR"), 3);
  EXPECT_EQ(sim.error_output().find("malformed"), std::string::npos) << sim.error_output();
}

TEST_F(PortE2E, LinkIsMadeDespiteBootDelayAndBadFirstReplies) {
  struct Case {
    std::vector<std::string> args;
    int min_contacts;
  } cases[] = {
      {{"--boot-delay", "700"}, 3},
      {{"--split-every", "1000"}, 2},
      {{"--corrupt-every", "1000"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    e2e::Child sim;
    std::string path = start_sim(sim, c.args);
    RunResult r = run_job(path, demo_bytes(2915), 0x08000000, 20000);
    EXPECT_EQ(r.state, JobState::Complete) << r.out.log_text << sim.error_output();
    EXPECT_GE(r.out.count("CONTACTING...\n"), c.min_contacts);
    EXPECT_EQ(r.out.count("REMOTE DEVICE LINK ESTABLISHED\n"), 1);
  }
}

TEST_F(PortE2E, WrongImageCrcEndsInFailed) {
  e2e::Child sim;
  std::string path = start_sim(sim, {"--wrong-crc"});
  RunResult r = run_job(path, demo_bytes(2915), 0x08000000, 20000);
  EXPECT_EQ(r.state, JobState::Failed);
  EXPECT_EQ(r.out.statuses.back(), "FAILED");
  EXPECT_EQ(r.out.count("CRC FAIL\n"), 1);
  EXPECT_EQ(r.out.count("Resetting target"), 0);
}

TEST_F(PortE2E, SimulatorRefusesMalformedOptions) {
  for (std::vector<std::string> args : {std::vector<std::string>{"--drop-every"}, {"--boot-delay", "x"}, {"--nope"}}) {
    e2e::Child sim;
    ASSERT_TRUE(sim.start(sim_program(), args, dir_ + "/bad.err"));
    EXPECT_EQ(sim.wait(5000), 2);
    EXPECT_EQ(sim.output(), "");  // no terminal was made
    EXPECT_NE(sim.error_output().find("usage: bootloader-sim"), std::string::npos);
  }
}

// The instrument is power-cycled while the contact requests go out: its
// serial device disappears and comes back under the same name.
TEST_F(PortE2E, PortReopensWhenTheDeviceReturns) {
  const std::string link = dir_ + "/ttyQRT9";
  e2e::Child first, second;
  start_sim(first, {"--link", link, "--boot-delay", "100000"}, "first");
  bool swapped = false;
  RunResult r = run_job(link, demo_bytes(2915), 0x08000000, 20000, [&](const FlashJob& job) {
    if (!swapped && job.state == JobState::AwaitLink) {
      swapped = true;
      first.kill_and_wait();
      usleep(300000);
      start_sim(second, {"--link", link}, "second");
    }
  });
  EXPECT_EQ(r.state, JobState::Complete) << r.out.log_text;
  EXPECT_EQ(r.out.count("went away"), 1) << r.out.log_text;
  EXPECT_EQ(r.out.count("is back; reopened"), 1);
}

// Read timing on a bare pseudo-terminal: bursts more than 20 ms apart are
// separate reads; the line is set to raw 8E1 without flow control.
TEST(PosixSerialPort, ReadsOneBurstPerCallAndConfiguresTheLine) {
  int master = -1, slave = -1;
  char name[256];
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  PosixSerialPort port(name);
  std::string error;
  ASSERT_TRUE(port.open(&error)) << error;
  termios tio{};
  ASSERT_EQ(tcgetattr(slave, &tio), 0);
  // (A pseudo-terminal keeps no parity setting; line_settings is checked
  // on its own.)
  EXPECT_FALSE(tio.c_iflag & (IXON | IXOFF | ICRNL));
  EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO));
  EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B921600));

  uint8_t buf[64];
  EXPECT_EQ(port.read(buf, sizeof buf), 0);  // nothing within the total time
  const uint8_t a[] = {1, 2, 3, 0x0d, 0x11};
  const uint8_t b[] = {4, 5};
  ASSERT_EQ(::write(master, a, sizeof a), 5);
  std::thread later([&] {
    usleep(80000);
    (void)!::write(master, b, sizeof b);
  });
  EXPECT_EQ(port.read(buf, sizeof buf), 5);
  EXPECT_EQ(std::vector<uint8_t>(buf, buf + 5), std::vector<uint8_t>(a, a + 5));  // no CR or XON handling
  EXPECT_EQ(port.read(buf, sizeof buf), 2);
  later.join();
  // A capacity smaller than the burst returns just that much.
  ASSERT_EQ(::write(master, a, sizeof a), 5);
  EXPECT_EQ(port.read(buf, 3), 3);
  port.close();
  ::close(slave);
  ::close(master);
}

}  // namespace
