// Both editions of the update tool in command-line mode against
// bootloader-sim on a pseudo-terminal.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "child_process.h"
#include "updater/crc16.h"
#include "updater/image_info.h"
#include "updater/posix_serial_port.h"

namespace {

// Names the environment variables that lead to one edition's program and image, with the flash
// base it must use. The two demo numbers apply only when the demo variable is set to 1, because
// any other image may have another size.
struct EditionCase {
  const char* program_env;
  const char* image_env;
  const char* demo_env;
  uint32_t base;
  size_t demo_length;
  size_t chunks_of_demo;
};

const EditionCase kEditions[] = {
    {"QRT9_STAGE0_FLASHER", "QRT9_STAGE0_IMAGE", "QRT9_STAGE0_DEMO", 0x08000000, 2915, 1},
    {"QRT9_APP_FLASHER", "QRT9_APP_IMAGE", "QRT9_APP_DEMO", 0x08008000, 1571696, 96},
};

// Rounds up to whole chunks with its own arithmetic instead of calling the updater's padding, so
// the two check each other. 2915 bytes give (2914 / 16384 + 1) * 16384 = 16384, exactly 16384
// stay, and 16385 become 32768.
std::string padded(std::string bytes) {
  size_t size = ((bytes.size() - 1) / 16384 + 1) * 16384;
  bytes.resize(size, '\0');
  return bytes;
}

int count(const std::string& text, const std::string& needle) {
  int n = 0;
  // The search goes on one character after each match, so overlapping matches count as well: "aa"
  // is found twice in "aaa".
  for (size_t p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1)) ++n;
  return n;
}

// An image that starts as a program for `base` does: initial stack pointer
// at the top of RAM, reset vector just past the table with the Thumb bit.
std::string firmware(size_t length, uint32_t base, uint8_t fill = 0x5a) {
  // The length must be at least 8, because the two words below are written without a bounds check.
  std::string bytes(length, static_cast<char>(fill));
  // For base 0x08008000 the reset vector is 0x08008101: address 0x08008100 with the lowest bit
  // set. The words are stored low byte first, so it appears as 01 81 00 08.
  const uint32_t words[2] = {0x20020000u, base + 0x101u};
  for (int w = 0; w < 2; ++w)
    for (int b = 0; b < 4; ++b) bytes[static_cast<size_t>(w * 4 + b)] = static_cast<char>(words[w] >> (8 * b));
  return bytes;
}

std::string hex(uint32_t v) {
  char buf[16];
  // Writes no leading zeros, which is how the tool prints addresses: 0x08000000 becomes 0x8000000.
  // Zero itself would come out as a plain 0.
  std::snprintf(buf, sizeof buf, "%#x", v);
  return buf;
}

// Gives each test a temporary directory of its own for images, dumps and logs, and helpers that
// start the simulator and run a tool to its end. The simulator's path comes from the environment,
// and a test fails at once if it is not set.
class FlasherE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    sim_ = e2e::program_from_env("QRT9_BOOTLOADER_SIM");
    ASSERT_FALSE(sim_.empty());
    dir_ = e2e::make_temp_dir();
    ASSERT_FALSE(dir_.empty());
  }
  // GoogleTest calls this even after a fatal failure in the test body, so the directory does not
  // stay behind.
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  // The first line the simulator prints is the path of its pseudo-terminal. Reading it here also
  // makes the caller wait until the simulator is up. Tests that pass --link ignore the result and
  // use the link's path.
  std::string start_sim(e2e::Child& sim, const std::vector<std::string>& args) {
    EXPECT_TRUE(sim.start(sim_, args, dir_ + "/sim.err"));
    return sim.read_line();
  }

  struct Run {
    int code;
    std::string out, err;
  };
  // Waits for the tool to end before collecting its output. Standard error goes through a file in
  // the test's directory, and both texts are copied into the result because the child object ends
  // with this function.
  Run run(const std::string& program, const std::vector<std::string>& args, int timeout_ms = 30000) {
    e2e::Child tool;
    EXPECT_TRUE(tool.start(program, args, dir_ + "/tool.err")) << program;
    int code = tool.wait(timeout_ms);
    return {code, tool.output(), tool.error_output()};
  }

  std::string sim_;
  std::string dir_;
};

TEST_F(FlasherE2E, BothEditionsProgramTheirImage) {
  for (const auto& e : kEditions) {
    SCOPED_TRACE(e.program_env);
    const std::string program = e2e::program_from_env(e.program_env);
    // The variable holds a path, which is then read; the demo variable below is fetched with the
    // same helper but holds a plain flag.
    const std::string image = e2e::read_file(e2e::program_from_env(e.image_env));
    const bool demo = e2e::program_from_env(e.demo_env) == "1";
    ASSERT_FALSE(image.empty());
    if (demo) {
      EXPECT_EQ(image.size(), e.demo_length);
    }

    Run version = run(program, {"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_NE(version.out.find("flash base " + hex(e.base)), std::string::npos) << version.out;
    // Both sides are truth values: the demo note has to be there for a demo image and must be
    // absent for any other.
    EXPECT_EQ(version.out.find("(demo image)") != std::string::npos, demo);

    e2e::Child sim;
    const std::string dump = dir_ + "/dump.bin";
    // The simulator ends by itself after the reset, so the wait below can confirm a normal exit
    // before the dump is read.
    std::string pty = start_sim(sim, {"--dump", dump, "--exit-after-reset"});
    Run r = run(program, {"--port", pty, "--verbose"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(sim.wait(5000), 0);
    const std::string expected = padded(image);
    EXPECT_EQ(e2e::read_file(dump), expected);
    EXPECT_NE(r.out.find("\nFlash Image Base " + hex(e.base) + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Flash Image Size " + hex(static_cast<uint32_t>(expected.size())) + " bytes\n"),
              std::string::npos);
    EXPECT_NE(r.out.find(" . Opening serial port " + pty + " at 921600 baud\n"), std::string::npos);
    // One line for each chunk, and no more, also shows that no chunk had to be sent twice.
    EXPECT_EQ(count(r.out, "PROG ADDR"), static_cast<int>(expected.size() / 16384));
    if (demo) {
      EXPECT_EQ(static_cast<size_t>(count(r.out, "PROG ADDR")), e.chunks_of_demo);
    }
    EXPECT_EQ(r.out.find("demo image") != std::string::npos, demo);
    EXPECT_NE(r.err.find("Programming Completed"), std::string::npos);
  }
}

TEST_F(FlasherE2E, ExitCodes) {
  const std::string program = e2e::program_from_env("QRT9_STAGE0_FLASHER");
  struct Case {
    const char* name;
    std::vector<std::string> sim_args;  // empty: no simulator
    std::vector<std::string> args;      // "PTY" stands for the simulator's terminal
    // The codes in this table: 1 for a failed verification, 2 for bad options, ports or images, 3
    // for a device that never answered in time, and 4 for a verified program whose reset was not
    // confirmed.
    int code;
    const char* err_text;
  } cases[] = {
      {"wrong image CRC", {"--wrong-crc"}, {"--port", "PTY"}, 1, "FAILED"},
      {"reset never acknowledged",
       {"--ignore-reset"},
       {"--port", "PTY"},
       4,
       "Program verified; the instrument did not confirm the reset: power-cycle it"},
      {"silent instrument",
       {"--boot-delay", "1000000"},
       {"--port", "PTY", "--timeout", "10", "--verbose"},
       3,
       "Timed out"},
      {"missing port",
       {},
       {"--port", "/dev/qrt9-no-such-port"},
       2,
       "Unable to open serial port /dev/qrt9-no-such-port: No such file."},
      {"not a serial port", {}, {"--port", "/dev/null"}, 2, "not a serial device"},
      {"bad option", {}, {"--speed", "fast"}, 2, "unknown option --speed"},
      {"bad timeout", {}, {"--port", "/dev/null", "--timeout", "0"}, 2, "--timeout needs"},
      {"timeout below the reply wait",
       {},
       {"--port", "/dev/null", "--timeout", "9.5"},
       2,
       "--timeout 9.5 is shorter than the 10 s that one lost reply is waited for"},
      {"missing image", {}, {"--port", "/dev/null", "--image", "/nonexistent/qrt9.bin"}, 2, "cannot read the image"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::Child sim;
    std::string pty;
    // Cases without simulator arguments use a fixed path or fail on their options, so pty stays
    // empty and no process is started.
    if (!c.sim_args.empty()) pty = start_sim(sim, c.sim_args);
    // The arguments are copied because the table is read-only here and the terminal's path is
    // known only now.
    std::vector<std::string> args = c.args;
    for (auto& a : args)
      if (a == "PTY") a = pty;
    Run r = run(program, args);
    EXPECT_EQ(r.code, c.code) << r.out << r.err;
    EXPECT_NE(r.err.find(c.err_text), std::string::npos) << r.err;
    // The silent device must have been asked more than once before the tool gave up; its case
    // passes --verbose so that the requests show up in the output.
    if (c.code == 3) {
      EXPECT_GE(count(r.out, "CONTACTING...\n"), 2);
    }
    if (c.code != 0) {
      EXPECT_EQ(r.err.find("Programming Completed"), std::string::npos);
    }
  }
}

// Images that cannot be right are refused before the port is even opened;
// --force sends them anyway, with a warning.
TEST_F(FlasherE2E, ImageChecksBeforeAnythingIsSent) {
  const std::string stage0 = e2e::program_from_env("QRT9_STAGE0_FLASHER");
  const std::string app = e2e::program_from_env("QRT9_APP_FLASHER");
  struct Case {
    const char* name;
    // Points to one of the two strings above, which outlive the table.
    const std::string* program;
    // The limits follow from the areas. The application area 0x8008000-0x8200000 holds 2064384
    // bytes, while 3000000 bytes pad to 184 * 16384 = 3014656. The boot-loader area holds 32768
    // bytes, so 32768 fit exactly and one byte more would need a third chunk.
    std::string image;
    // The empty image is refused even with --force, whereas the one without a vector table goes
    // through with it.
    std::vector<std::string> extra;
    int code;
    const char* err_text;
  } cases[] = {
      {"empty", &app, "", {"--force"}, 2, "is empty"},
      {"larger than the application area",
       &app,
       firmware(3000000, 0x08008000),
       {},
       2,
       "the image of 3000000 bytes (3014656 with padding) does not fit the application area 0x8008000-0x8200000"},
      {"one byte beyond the boot-loader area",
       &stage0,
       firmware(32769, 0x08000000),
       {},
       2,
       "does not fit the boot-loader area 0x8000000-0x8008000"},
      {"boot-loader image to the application",
       &app,
       firmware(2915, 0x08000000),
       {},
       2,
       "its reset vector 0x8000101 does not point into the application area 0x8008000-0x8200000: it looks like a "
       "boot-loader image"},
      {"no vector table",
       &stage0,
       std::string(20000, '\x5a'),
       {},
       2,
       "its initial stack pointer 0x5a5a5a5a is not in RAM"},
      {"filling the boot-loader area exactly", &stage0, firmware(32768, 0x08000000), {}, 0, "Programming Completed"},
      {"no vector table, forced", &stage0, std::string(20000, '\x5a'), {"--force"}, 0, "warning: --force: sending"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir_ + "/image.bin";
    e2e::write_file(file, c.image);
    e2e::Child sim;
    const std::string dump = dir_ + "/dump.bin";
    // All cases use the same dump name, so a dump left by an earlier case could otherwise be taken
    // for the result of this one.
    std::remove(dump.c_str());
    // The simulator also runs for images that must be refused. The port would open, so the refusal
    // can only come from the image checks.
    std::string pty = start_sim(sim, {"--dump", dump, "--exit-after-reset"});
    std::vector<std::string> args{"--port", pty, "--image", file, "--verbose"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    Run r = run(*c.program, args);
    EXPECT_EQ(r.code, c.code) << r.out << r.err;
    EXPECT_NE(r.err.find(c.err_text), std::string::npos) << r.err;
    if (c.code == 0) {
      EXPECT_EQ(e2e::read_file(dump), padded(c.image));
    } else {
      // The code alone is not enough here, since a port error gives 2 as well; the text and the
      // missing opening line show that the tool stopped before it touched the port.
      EXPECT_NE(r.err.find("Nothing was sent"), std::string::npos) << r.err;
      EXPECT_EQ(r.out.find("Opening serial port"), std::string::npos) << r.out;
    }
  }
}

// A port that cannot be opened is reported with its cause: held by another
// program, or not open to the user (as an unprivileged user: we test as
// root, who may open anything).
TEST_F(FlasherE2E, PortErrorsNameTheirCause) {
  const std::string program = e2e::program_from_env("QRT9_STAGE0_FLASHER");
  {
    // This block ends the first simulator and gives the port back before the permission case
    // starts its own.
    e2e::Child sim;
    std::string pty = start_sim(sim, {});
    // The test process itself is the other program: it keeps the terminal open while the tool
    // tries to open it.
    updater::PosixSerialPort holder(pty);
    ASSERT_TRUE(holder.open());
    Run r = run(program, {"--port", pty});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("Unable to open serial port " + pty + ": busy, in use by another program"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("In use already, or not present"), std::string::npos);
  }
  // The busy case above has run by now, so only the second half is left out where these conditions
  // are not met.
  if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) {
    GTEST_SKIP() << "the permission case needs root (to drop to the user nobody) and setpriv";
  }
  e2e::Child sim;
  std::string pty = start_sim(sim, {});
  // Only the owner keeps access. The owner is root here, so the user the tool runs as below is
  // shut out.
  ASSERT_EQ(chmod(pty.c_str(), 0600), 0);
  // Clearing the supplementary groups matters too, because an inherited group could still grant
  // access to the terminal. Everything after the double dash is the command that setpriv runs.
  Run r = run("/usr/bin/setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "--", program, "--port", pty});
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_NE(r.err.find("Unable to open serial port " + pty + ": Permission denied."), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("sudo usermod -aG dialout $USER"), std::string::npos) << r.err;
}

// Compares whole lines, so a line with remains of other text before or after it does not count;
// any_line_has accepts a part of a line.
bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool any_line_has(const std::vector<std::string>& lines, const std::string& text) {
  for (const auto& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

// In a terminal window: what stays on the screen in each output mode.
TEST_F(FlasherE2E, OutputModesInATerminal) {
  const std::string program = e2e::program_from_env("QRT9_STAGE0_FLASHER");
  const std::string log = dir_ + "/update.log";
  struct Case {
    const char* mode;
    std::vector<std::string> args;
    std::vector<std::string> lines;    // shown, whole
    std::vector<std::string> missing;  // shown nowhere
  } cases[] = {
      {"default",
       {},
       {"Establishing Link...", "Verifying...", "Program Verified OK", "Resetting target...",
        "Programming Completed (0 retries)"},
       {"PROG ADDR", "RX:", "CONTACTING", "- OK"}},
      {"verbose",
       {"--verbose"},
       {"Establishing Link...", "PROG ADDR 0x8000000, LEN 0x4000, FROM 0... - SENT - - OK", "CRCs match",
        "Verifying...", "Programming Completed (0 retries)"},
       {}},
      {"quiet", {"--quiet", "--log", log}, {"Programming Completed (0 retries)"}, {"Establishing", "PROG ADDR", "["}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    e2e::Child sim;
    std::string pty = start_sim(sim, {"--exit-after-reset"});
    std::vector<std::string> args{"--port", pty};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string printed;
    EXPECT_EQ(e2e::run_in_terminal(program, args, &printed), 0) << printed;
    // Turns the raw output into what is left on the screen at the end, so text that was
    // overwritten on the way is gone from it.
    const auto screen = e2e::render_terminal(printed);
    std::string shown;
    for (const auto& l : screen) shown += l + "\n";
    for (const auto& l : c.lines) EXPECT_TRUE(has_line(screen, l)) << l << "\n--- screen:\n" << shown;
    for (const auto& m : c.missing) EXPECT_FALSE(any_line_has(screen, m)) << m << "\n--- screen:\n" << shown;
    EXPECT_FALSE(has_line(screen, "- OK")) << shown;  // no log line lost its start
    if (std::string(c.mode) == "default") {
      // Looked up in the raw output, not on the screen, because the bar is drawn over and need not
      // remain there.
      EXPECT_NE(printed.find("chunk 1/1"), std::string::npos) << "the progress bar was drawn";
    }
    if (std::string(c.mode) == "quiet") {
      // Compares the entire screen, so any further line in quiet mode fails, while the log file
      // below still receives the full detail.
      EXPECT_EQ(screen, std::vector<std::string>{"Programming Completed (0 retries)"});
      const std::string file = e2e::read_file(log);
      // The bracket in front of the text closes the prefix that each line has in the log file; the
      // terminal shows the same line without it.
      EXPECT_NE(file.find("] PROG ADDR 0x8000000, LEN 0x4000, FROM 0... - SENT - - OK\n"), std::string::npos) << file;
      EXPECT_NE(file.find("] CRCs match\n"), std::string::npos);
    }
  }
  // Help and usage errors.
  Run help = run(program, {"--help"});
  EXPECT_NE(help.out.find("130 interrupted"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--quiet            print only errors and the final result line"), std::string::npos);
  Run bad = run(program, {"--speed", "fast"});
  EXPECT_EQ(bad.code, 2);
  // The whole text is compared, so a usage error has to be exactly this one line.
  EXPECT_EQ(bad.err, "stage0-flasher: unknown option --speed (try --help)\n");
}

// The production line: four instruments at once, one of them failing its
// check; each port has its log, the summary names each outcome, and the
// exit code is the worst one.
TEST_F(FlasherE2E, FourPortsInParallelOneFailing) {
  const std::string program = e2e::program_from_env("QRT9_APP_FLASHER");
  std::string image = firmware(40000, 0x08008000);
  // Starts at byte 8 to keep the stack pointer and the reset vector, without which the tool would
  // refuse the image.
  for (size_t i = 8; i < image.size(); ++i) image[i] = static_cast<char>(i * 13 + 1);
  const std::string file = dir_ + "/fw.bin";
  e2e::write_file(file, image);
  const std::string logs = dir_ + "/logs/line1";  // made by the tool
  e2e::Child sims[4];
  std::string ptys[4];
  std::vector<std::string> args{"--image", file, "--log-dir", logs, "--json", "--quiet"};
  for (int i = 0; i < 4; ++i) {
    // The simulators run at the same time, so each gets its own dump and error file. That is also
    // why start_sim, with its single error file, is not used here.
    std::vector<std::string> sim_args{"--dump", dir_ + "/dump" + std::to_string(i), "--exit-after-reset"};
    if (i == 2) sim_args.push_back("--wrong-crc");
    EXPECT_TRUE(sims[i].start(sim_, sim_args, dir_ + "/sim" + std::to_string(i) + ".err"));
    ptys[i] = sims[i].read_line();
    args.push_back("--port");
    args.push_back(ptys[i]);
  }
  Run r = run(program, args, 60000);
  // Three ports end with 0 and the third with 1, so the worst is 1.
  EXPECT_EQ(r.code, 1) << r.out << r.err;  // verification failed on one port
  // Searching backwards from position 0 can match only at the start, so this tests how the output
  // begins.
  EXPECT_EQ(r.out.rfind("{\"tool\":\"app-flasher\",\"version\":\"", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\"exit_code\":1,\"ports\":["), std::string::npos) << r.out;
  // The hash covers the file as it is, 40000 bytes, while the CRC below covers the padded 49152
  // bytes, because that is what ends up in the flash and what the device sums.
  const std::string sha = updater::sha256_hex(reinterpret_cast<const uint8_t*>(image.data()), image.size());
  const std::string padded_image = padded(image);
  const std::vector<uint8_t> pad(padded_image.begin(), padded_image.end());
  // 0x, four digits and the terminating zero take 7 characters.
  char crc[8];
  std::snprintf(crc, sizeof crc, "0x%04x", updater::crc16_modbus(pad.data(), pad.size()));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(ptys[i]);
    const bool fails = i == 2;
    // The byte count is 3 * 16384 = 49152 even for the failing port, because all chunks are
    // written before the verification finds the mismatch.
    const std::string row = "{\"port\":\"" + ptys[i] + "\",\"result\":\"" +
                            (fails ? "verify failed\",\"exit_code\":1" : "completed\",\"exit_code\":0") +
                            ",\"bytes\":49152,";
    EXPECT_NE(r.out.find(row), std::string::npos) << r.out;
    // For the failing port the expected text stops at the opening quote of device_crc, since the
    // test does not know which wrong value the simulator sends.
    const std::string image_fields = "\"image_size\":40000,\"image_crc16\":\"" + std::string(crc) +
                                     "\",\"image_sha256\":\"" + sha + "\",\"device_crc\":\"" +
                                     (fails ? "" : std::string(crc));
    EXPECT_NE(r.out.find(image_fields), std::string::npos) << r.out;
    // One new log per run, named after the port and the start time, with
    // its header and footer.
    std::string name = ptys[i].substr(1);
    // A port such as /dev/pts/3 gives dev_pts_3, the leading slash having been dropped above.
    std::replace(name.begin(), name.end(), '/', '_');
    // The dash ends the port's name in the search, so dev_pts_1 does not also find the log of
    // dev_pts_12.
    const std::vector<std::string> found = e2e::files_in(logs, name + "-");
    ASSERT_EQ(found.size(), 1u);
    const std::string port_log = e2e::read_file(logs + "/" + found[0]);
    EXPECT_EQ(port_log.rfind("# app-flasher ", 0), 0u) << port_log;
    EXPECT_NE(port_log.find("# image " + file + ", 40000 bytes, CRC-16 " + crc + ", SHA-256 " + sha + "\n# port " +
                            ptys[i] + "\n# start 20"),
              std::string::npos)
        << port_log;
    EXPECT_NE(port_log.find(fails ? "# result verify failed, exit code 1, retries 0, duration "
                                  : "# result completed, exit code 0, retries 0, duration "),
              std::string::npos)
        << port_log;
    // 40000 bytes make three chunks, so three lines mean that each was sent once.
    EXPECT_EQ(count(port_log, "] PROG ADDR"), 3) << port_log;
    EXPECT_EQ(count(port_log, fails ? "CRC FAIL\n" : "CRCs match\n"), 1) << port_log;
    // The failing unit gets no reset, so its simulator would not end by itself and waiting for it
    // would run into the limit.
    if (!fails) {
      EXPECT_EQ(sims[i].wait(5000), 0);
      EXPECT_EQ(e2e::read_file(dir_ + "/dump" + std::to_string(i)), padded(image));
    }
  }
  EXPECT_NE(r.err.find(ptys[2] + ": FAILED"), std::string::npos) << r.err;
}

TEST_F(FlasherE2E, AnotherImageFileQuietly) {
  const std::string program = e2e::program_from_env("QRT9_APP_FLASHER");
  std::string image = firmware(40000, 0x08008000);
  for (size_t i = 8; i < image.size(); ++i) image[i] = static_cast<char>(i * 31 + 7);
  const std::string file = dir_ + "/other.bin";
  e2e::write_file(file, image);
  e2e::Child sim;
  const std::string dump = dir_ + "/dump.bin";
  std::string pty = start_sim(sim, {"--dump", dump, "--exit-after-reset"});
  Run r = run(program, {"--port", pty, "--image", file, "--quiet"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");  // quiet: no log
  // Quiet mode empties standard output only; the warning about a different image still reaches
  // standard error.
  EXPECT_NE(r.err.find("warning: sending " + file), std::string::npos) << r.err;
  EXPECT_EQ(sim.wait(5000), 0);
  EXPECT_EQ(e2e::read_file(dump), padded(image));
}

}  // namespace

namespace {

// Reads the tool's JSON progress lines until one holds `text`.
bool wait_for_progress(e2e::Child& tool, const std::string& text, int timeout_ms = 10000) {
  // The limit counts reads of up to 100 ms, not real time: 10000 allows at most 100 reads, and a
  // line that arrives early uses up a whole one.
  for (int waited = 0; waited < timeout_ms; waited += 100) {
    if (tool.output().find(text) != std::string::npos) return true;
    tool.read_line(100);
  }
  // The loop looks before it reads, so whatever the last read brought in is checked here.
  return tool.output().find(text) != std::string::npos;
}

}  // namespace

// The instrument's port goes away mid-image (the simulator ends and its link
// is removed). The tool says so at once and waits; when a port appears on
// the same path again it starts over from the contact request, so the new
// device gets the whole image. With --timeout it gives up instead.
TEST_F(FlasherE2E, LostPortStartsAgainFromTheContactRequest) {
  const std::string program = e2e::program_from_env("QRT9_APP_FLASHER");
  // Five chunks leave three to go when the first simulator is stopped after 32768 bytes, so the
  // loss falls in the middle of the image.
  const std::string image = firmware(5 * 16384, 0x08008000);
  const std::string file = dir_ + "/fw.bin";
  e2e::write_file(file, image);
  // A link keeps the same path while the terminal behind it changes, which lets a second simulator
  // take the place of the first.
  const std::string link = dir_ + "/ttyQRT9";
  struct Case {
    const char* name;
    bool comes_back;
    int code;
  } cases[] = {{"port re-created", true, 0}, {"port gone for good, --timeout 10", false, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::Child first;
    start_sim(first, {"--link", link, "--program-ms", "150"});
    e2e::Child tool;
    std::vector<std::string> args{"--port", link, "--image", file, "--progress", "json", "--log", dir_ + "/lost.log"};
    if (!c.comes_back) args.insert(args.end(), {"--timeout", "10"});
    ASSERT_TRUE(tool.start(program, args, dir_ + "/tool.err"));
    // Two chunks are through at this point, so a tool that merely continued would leave them out
    // of the second device, and the dump comparison below would show it.
    ASSERT_TRUE(wait_for_progress(tool, "\"stage\":\"programming\",\"bytes\":32768")) << tool.output();
    first.terminate();
    // Waits for the end of the process, so the old simulator is gone before the tool is expected
    // to notice the loss.
    EXPECT_EQ(first.wait(5000), 0);
    ASSERT_TRUE(wait_for_progress(tool, "\"stage\":\"port lost\"")) << tool.output();
    e2e::Child second;
    const std::string dump = dir_ + "/second.bin";
    if (c.comes_back) {
      // Keeps the port away for over a second, so the tool really has to wait for it and does not
      // just find a new device at once.
      usleep(1200 * 1000);
      start_sim(second, {"--link", link, "--dump", dump, "--exit-after-reset"});
    }
    EXPECT_EQ(tool.wait(20000), c.code) << tool.output() << tool.error_output();
    const std::string err = tool.error_output();
    // The message with 0 s must be there, which shows that the loss is reported at once and not
    // after the first interval.
    EXPECT_NE(err.find("port lost, waiting for it (0 s)"), std::string::npos) << err;
    const std::string log = e2e::read_file(dir_ + "/lost.log");
    if (c.comes_back) {
      EXPECT_NE(log.find("starting again from the contact request"), std::string::npos) << log;
      EXPECT_EQ(second.wait(5000), 0);
      EXPECT_EQ(e2e::read_file(dump), padded(image));  // the whole image, from its start
      // After the loss the progress starts over from the contact request.
      const std::string out = tool.output();
      const size_t lost = out.find("\"stage\":\"port lost\"");
      // The search starts at the loss, because the same contacting line was already printed at the
      // start of the run.
      EXPECT_NE(out.find("\"stage\":\"contacting\",\"bytes\":0", lost), std::string::npos) << out;
    } else {
      EXPECT_NE(err.find("Timed out: the port " + link + " went away"), std::string::npos) << err;
    }
    // Both cases write to this log name; removing it keeps the text of one case out of the next.
    std::remove((dir_ + "/lost.log").c_str());
  }
}

// Lost and corrupt replies of the simulated boot loader are retried, shown
// and counted in the JSON summary.
TEST_F(FlasherE2E, RetriesUnderFaultsAreCountedInTheJson) {
  const std::string program = e2e::program_from_env("QRT9_APP_FLASHER");
  // One chunk is enough: after the link is made there are still three replies, to the chunk, the
  // verify request and the reset. Any four replies in a row include a spoiled one, and the
  // accepted contact reply is good, so one of those three is hit.
  const std::string image = firmware(16384, 0x08008000);
  const std::string file = dir_ + "/fw.bin";
  e2e::write_file(file, image);
  struct Case {
    const char* fault;
    const char* shown;
  } cases[] = {
      // Every fourth reply is spoiled, the first one included: however many
      // contact requests the link takes, one of the replies after it is hit.
      {"--corrupt-every", "retry 1: corrupt reply to "},
      {"--drop-every", "retry 1: no reply to "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    e2e::Child sim;
    const std::string dump = dir_ + "/dump.bin";
    const std::string log = dir_ + "/faults.log";
    std::string pty = start_sim(sim, {c.fault, "4", "--dump", dump, "--exit-after-reset"});
    // A dropped reply costs the tool 10 s of real time, hence the longer limit.
    Run r = run(program, {"--port", pty, "--image", file, "--json", "--log", log}, 40000);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("\"result\":\"completed\""), std::string::npos) << r.out;
    const std::string log_text = e2e::read_file(log);
    // The number of retries depends on how many contact requests were needed, so it is taken from
    // the log; the JSON, the log's footer and the messages on standard error must all agree with
    // it.
    const int retries = count(log_text, "] RETRY ");
    EXPECT_GE(retries, 1) << log_text;
    EXPECT_NE(r.out.find("\"retries\":" + std::to_string(retries) + "}"), std::string::npos) << r.out;
    EXPECT_NE(log_text.find("# result completed, exit code 0, retries " + std::to_string(retries)), std::string::npos);
    EXPECT_NE(r.err.find(pty + ": " + c.shown), std::string::npos) << r.err;
    EXPECT_EQ(count(r.err, ": retry "), retries) << r.err;
    EXPECT_EQ(e2e::read_file(dump), padded(image));
    // The second fault uses the same log name, and leftover lines would add to its count.
    std::remove(log.c_str());
  }
}

// A station on two ports: simulated units appear and go away three times on
// each; every unit gets one complete record, and Ctrl+C ends the station
// with the counts, recording the unit it cut short.
TEST_F(FlasherE2E, StationUpdatesUnitAfterUnitOnTwoPorts) {
  const std::string program = e2e::program_from_env("QRT9_APP_FLASHER");
  const std::string image = firmware(2 * 16384, 0x08008000);
  const std::string file = dir_ + "/fw.bin";
  e2e::write_file(file, image);
  // Neither path exists when the station starts; a unit arrives when a simulator creates the link
  // and leaves when the simulator ends.
  const std::string links[2] = {dir_ + "/ttyA", dir_ + "/ttyB"};
  const std::string records = dir_ + "/records.jsonl";
  e2e::Child station;
  ASSERT_TRUE(station.start(program,
                            {"--station", "--records", records, "--image", file, "--port", links[0], "--port", links[1],
                             "--log-dir", dir_ + "/logs"},
                            dir_ + "/station.err"));
  for (int unit = 0; unit < 3; ++unit) {
    e2e::Child sims[2];
    for (int p = 0; p < 2; ++p) {
      start_sim(sims[p], {"--link", links[p], "--dump", dir_ + "/dump" + std::to_string(p), "--exit-after-reset"});
    }
    for (int p = 0; p < 2; ++p) {
      // The simulator ends only after its unit was reset, so its dump is complete when it is read.
      EXPECT_EQ(sims[p].wait(15000), 0) << "unit " << unit << " on " << links[p];
      EXPECT_EQ(e2e::read_file(dir_ + "/dump" + std::to_string(p)), padded(image));
      // The next unit on this port must write its own dump; an old one would let it pass without
      // having been programmed.
      std::remove((dir_ + "/dump" + std::to_string(p)).c_str());
    }
    usleep(500 * 1000);  // the station sees the units go away
  }
  // A seventh unit is on the line, not yet switched off and on, when the
  // station is stopped: it is recorded as interrupted.
  e2e::Child last;
  start_sim(last, {"--link", links[0], "--boot-delay", "100000"});
  // Gives the station time to find the new unit and begin with it; otherwise the signal could
  // arrive with nothing to interrupt.
  usleep(700 * 1000);
  station.send(SIGINT);
  // Stopping the station is its normal end, so it returns 0, although the record of the
  // interrupted unit carries 130.
  EXPECT_EQ(station.wait(5000), 0) << station.error_output();
  EXPECT_NE(station.error_output().find("Station ended: 7 units, 6 passed, 0 failed, 1 interrupted\n"),
            std::string::npos)
      << station.error_output();
  std::vector<std::string> lines;
  std::string all = e2e::read_file(records);
  // Takes only text that ends in a newline, so a record cut off while being written would be
  // missing from the count.
  for (size_t from = 0, nl; (nl = all.find('\n', from)) != std::string::npos; from = nl + 1) {
    lines.push_back(all.substr(from, nl - from));
  }
  ASSERT_EQ(lines.size(), 7u) << all;
  EXPECT_EQ(lines[6].rfind("{\"unit\":7,", 0), 0u) << lines[6];
  EXPECT_NE(lines[6].find("\"port\":\"" + links[0] + "\",\"result\":\"interrupted\",\"exit_code\":130"),
            std::string::npos)
      << lines[6];
  // The interrupted unit has been checked by now; the loop below expects six completed ones.
  lines.pop_back();
  int per_port[2] = {0, 0};
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    SCOPED_TRACE(l);
    // Units are numbered across both ports in the order of their records, so line i must begin
    // with unit i + 1 whichever port it was on.
    EXPECT_EQ(l.rfind("{\"unit\":" + std::to_string(i + 1) + ",\"tool\":\"app-flasher\",\"version\":\"", 0), 0u);
    for (const char* field :
         {"\"result\":\"completed\"", "\"exit_code\":0", "\"bytes\":32768", "\"start\":\"20", "\"end\":\"20",
          "\"image_size\":32768", "\"image_sha256\":\"", "\"device_crc\":\"0x", "\"retries\":0}"}) {
      EXPECT_NE(l.find(field), std::string::npos) << field;
    }
    // The comparison adds 1 to the port that the record names and 0 to the other.
    for (int p = 0; p < 2; ++p) per_port[p] += l.find("\"port\":\"" + links[p] + "\"") != std::string::npos;
  }
  EXPECT_EQ(per_port[0], 3);
  EXPECT_EQ(per_port[1], 3);
  EXPECT_EQ(e2e::files_in(dir_ + "/logs", "").size(), 2u + 7u);  // "." and "..", and one log per unit
}
