/*
 * Checks the pieces of the updater that surround the protocol: option parsing, port sorting, the
 * image size check, session start, exit codes, summaries and dialog layout. The tests hand literal
 * data to the updater's functions and compare what comes back, mostly through tables of cases run
 * in a loop. The tests share no state, so they can run in any order. Expected texts are compared
 * exactly for the summaries and by fragment for error messages and hints.
 */
#include <gtest/gtest.h>

#include <map>

#include "updater/flash_session.h"
#include "updater/flasher_options.h"
#include "updater/image.h"
#include "updater/parallel_run.h"
#include "updater/port_list.h"
#include "updater/update_dialog.h"

using namespace updater;

namespace {

// Puts a program name in front, as argv[0] holds it in a real call, so the count passed is one
// more than the arguments listed. The casts only meet the parser's char** type. The array has no
// closing null entry, so the count alone marks its end.
bool parse(std::vector<const char*> args, FlasherOptions* o, std::string* error) {
  std::vector<char*> argv{const_cast<char*>("app-flasher")};
  for (const char* a : args) argv.push_back(const_cast<char*>(a));
  return parse_flasher_options(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(FlasherOptions, AcceptedCommandLines) {
  FlasherOptions o;
  std::string error;
  // Mixes the two spellings of an option with a value, "--timeout=2.5" and "--image fw.bin", which
  // must give the same kind of result.
  ASSERT_TRUE(parse({"--port", "/dev/ttyACM0", "--timeout=2.5", "--image", "fw.bin", "--quiet"}, &o, &error)) << error;
  EXPECT_EQ(o.ports, (std::vector<std::string>{"/dev/ttyACM0"}));
  EXPECT_TRUE(o.has_timeout);
  EXPECT_DOUBLE_EQ(o.timeout_s, 2.5);
  EXPECT_EQ(o.image_path, "fw.bin");
  EXPECT_TRUE(o.quiet);
  // A fresh options object for each command line, so that a value left by an earlier parse cannot
  // make a check pass.
  FlasherOptions dialog;
  ASSERT_TRUE(parse({"--add-port", "/dev/pts/3", "--add-port=/dev/pts/4", "--verbose"}, &dialog, &error));
  EXPECT_EQ(dialog.add_ports, (std::vector<std::string>{"/dev/pts/3", "/dev/pts/4"}));
  EXPECT_TRUE(dialog.ports.empty());
  // A repeated --port adds to the list and the order given is kept, in contrast to the same path
  // given twice, which the next test expects to be refused.
  FlasherOptions line;
  ASSERT_TRUE(parse({"--port", "/dev/a", "--port=/dev/b", "--log-dir", "logs", "--json"}, &line, &error)) << error;
  EXPECT_EQ(line.ports, (std::vector<std::string>{"/dev/a", "/dev/b"}));
  EXPECT_EQ(line.log_dir, "logs");
  EXPECT_TRUE(line.json);
}

TEST(FlasherOptions, RefusedCommandLines) {
  // Each reason is just a fragment of the expected message, so the wording around it can change.
  // "inf" is refused although number parsers commonly accept it, and "--port=" with nothing behind
  // it counts as a missing path.
  struct Case {
    std::vector<const char*> args;
    const char* reason;
  } cases[] = {
      {{"--port"}, "needs a serial port path"},
      {{"--port="}, "needs a serial port path"},
      {{"--port", "/dev/x", "--timeout", "-1"}, "--timeout needs"},
      {{"--port", "/dev/x", "--timeout", "soon"}, "--timeout needs"},
      {{"--port", "/dev/x", "--timeout", "inf"}, "--timeout needs"},
      {{"--timeout", "5"}, "only applies with --port"},
      {{"--quiet"}, "only applies with --port"},
      {{"--port", "/dev/x", "--add-port", "/dev/y"}, "only applies to the dialog"},
      {{"--list-ports=yes"}, "takes no value"},
      {{"--flash"}, "unknown option --flash"},
      {{"--port", "/dev/x", "--quiet", "--verbose"}, "exclude each other"},
      {{"--port", "/dev/x", "--port", "/dev/x"}, "given twice"},
      {{"--port", "/dev/x", "--port", "/dev/y", "--log", "f"}, "with several use --log-dir"},
      {{"--json"}, "only applies with --port"},
  };
  for (const auto& c : cases) {
    FlasherOptions o;
    std::string error;
    EXPECT_FALSE(parse(c.args, &o, &error)) << testing::PrintToString(c.args);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(PortList, UsableSortedByTextDeniedAndBusyApart) {
  // Stands in for probing real devices: the answer each path gives when its access is asked.
  std::map<std::string, PortAccess> access{{"/dev/ttyUSB0", PortAccess::Usable},
                                           {"/dev/ttyACM1", PortAccess::Usable},
                                           {"/dev/ttyACM10", PortAccess::Usable},
                                           {"/dev/ttyACM2", PortAccess::Denied},
                                           {"/dev/ttyS0", PortAccess::Unavailable}};
  // Out of order on purpose, and with /dev/ttyUSB0 listed twice under different descriptions; the
  // result must name it once.
  std::vector<PortInfo> candidates{{"/dev/ttyUSB0", "FTDI"}, {"/dev/ttyACM10", "QRT9"}, {"/dev/ttyS0", ""},
                                   {"/dev/ttyACM2", "QRT9"}, {"/dev/ttyACM1", "QRT9"}, {"/dev/ttyUSB0", "again"}};
  // at() throws for a path missing from the map, so asking about a port that is not a candidate
  // fails the test.
  PortScan scan = classify_ports(candidates, [&](const std::string& p) { return access.at(p); });
  std::vector<std::string> usable;
  for (const auto& p : scan.usable) usable.push_back(p.path);
  // /dev/ttyS0 is unavailable and must show up neither here nor among the denied ports, whose
  // count below is 1.
  EXPECT_EQ(usable, (std::vector<std::string>{"/dev/ttyACM1", "/dev/ttyACM10", "/dev/ttyUSB0"}));
  ASSERT_EQ(scan.denied.size(), 1u);
  std::string hint = port_permission_hint(scan);
  EXPECT_NE(hint.find("/dev/ttyACM2"), std::string::npos);
  EXPECT_NE(hint.find("\"dialout\""), std::string::npos);
  // The hint depends on denied ports alone: with none left it is empty, even though usable ports
  // remain in the scan.
  scan.denied.clear();
  EXPECT_EQ(port_permission_hint(scan), "");
}

TEST(ImageArea, PaddedImageMustFitTheArea) {
  // The rows sit on the limits. An area of 0x8000 is 32768 bytes, so 32768 fits and 32769 does
  // not. An area of 0 sets no limit of its own, but the 32-bit address range still does:
  // 0xFFFFC000 + 16384 ends exactly at 2^32, and one byte more is refused.
  struct Case {
    size_t length;
    uint32_t base, area;
    bool fits;
  } cases[] = {
      {2915, 0x08000000, 0x8000, true},      {32768, 0x08000000, 0x8000, true},
      {32769, 0x08000000, 0x8000, false},    {1571696, 0x08008000, 0, true},
      {16384, 0xFFFFC000, 0, true},          {16385, 0xFFFFC000, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(image_fits_area(c.length, c.base, c.area), c.fits) << c.length << " at " << c.base;
  }
}

// Fills in the output interface a session needs and drops everything, since the session test looks
// at return values and job data only.
class NullOutput : public JobOutput {
 public:
  void show_status(const std::string&) override {}
  void log(const std::string&) override {}
  void flush_log() override {}
};

TEST(FlashSession, NoRunWithoutAnImage) {
  NullOutput out;
  const uint8_t byte = 1;
  // The pointer is valid and only the length is 0, so the refusal has to come from the length.
  FlashSession empty(&byte, 0, 0x08000000, out);
  EXPECT_FALSE(empty.image_ready());
  EXPECT_FALSE(empty.start());
  FlashSession one(&byte, 1, 0x08000000, out);
  EXPECT_TRUE(one.start());
  // The job size is the padded one: a single byte becomes a full 16384.
  EXPECT_EQ(one.job().image_size, 16384);
}

// The rows chain into one ranking, from mild to severe: completed, reset unconfirmed, timeout,
// verify failed, usage, interrupted. It is a ranking by meaning, so a new exit code needs a place
// in it.
TEST(ParallelRun, WorstExitCodeOfThePorts) {
  struct Case {
    int a, b, worst;
  } cases[] = {
      {kExitCompleted, kExitResetUnconfirmed, kExitResetUnconfirmed},
      {kExitResetUnconfirmed, kExitTimeout, kExitTimeout},
      {kExitVerifyFailed, kExitTimeout, kExitVerifyFailed},
      {kExitVerifyFailed, kExitUsage, kExitUsage},
      {kExitInterrupted, kExitUsage, kExitInterrupted},
      {kExitCompleted, kExitCompleted, kExitCompleted},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(worse_exit_code(c.a, c.b), c.worst) << c.a << " " << c.b;
    // Swapped arguments must give the same answer, so the result does not depend on which port
    // comes first.
    EXPECT_EQ(worse_exit_code(c.b, c.a), c.worst) << c.b << " " << c.a;
  }
}

TEST(ParallelRun, SummaryAsTableAndJson) {
  // The second row carries quotes in the path and a line break in the message, to exercise the
  // JSON escaping.
  std::vector<PortSummary> rows{
      {"/dev/ttyACM0", {kExitCompleted, "Programming Completed", 1572864, 19.25}},
      {"/dev/serial/by-id/usb-\"QRT9\"", {kExitUsage, "Unable to open serial port x:\n  busy", 0, 0}},
  };
  // The first column is as wide as the longest path, 28 characters here, plus two spaces. 19.25 is
  // a tie that binary holds exactly, so one decimal prints 19.2, while the JSON shows 19.250.
  EXPECT_EQ(summary_table(rows),
            "PORT                          RESULT                  BYTES   SECONDS\n"
            "/dev/ttyACM0                  completed             1572864      19.2\n"
            "/dev/serial/by-id/usb-\"QRT9\"  port error                  0       0.0\n");
  // The outer exit_code is the worst of the ports: 0 and 2 give 2.
  EXPECT_EQ(summary_json(rows),
            "{\"exit_code\":2,\"ports\":["
            "{\"port\":\"/dev/ttyACM0\",\"result\":\"completed\",\"exit_code\":0,\"bytes\":1572864,"
            "\"seconds\":19.250,\"message\":\"Programming Completed\"},"
            "{\"port\":\"/dev/serial/by-id/usb-\\\"QRT9\\\"\",\"result\":\"port error\",\"exit_code\":2,"
            "\"bytes\":0,\"seconds\":0.000,\"message\":\"Unable to open serial port x:\\n  busy\"}]}\n");
  EXPECT_EQ(port_log_name("/dev/ttyACM0"), "dev_ttyACM0.log");
  EXPECT_EQ(port_log_name("/dev/serial/by-id/usb-QRT9"), "dev_serial_by-id_usb-QRT9.log");
  // Leading slashes are dropped and the others become underscores; a path with nothing left falls
  // back to "port".
  EXPECT_EQ(port_log_name("/"), "port.log");
}

TEST(UpdateDialog, DialogUnitsToPixels) {
  // The numbers follow x * 6 / 4 and y * 13 / 8, rounded to nearest with halves going up: 347
  // gives 520.5 and so 521, 185 gives 300.6 and so 301, 133 gives 216.1 and so 216.
  struct Case {
    DialogRect units, pixels;
  } cases[] = {{{0, 0, 347, 185}, {0, 0, 521, 301}}, {{173, 133, 100, 14}, {260, 216, 150, 23}},
               {{13, 66, 301, 27}, {20, 107, 452, 44}}};
  for (const auto& c : cases) {
    DialogRect px = dialog_units_to_pixels(c.units);
    EXPECT_EQ(px.x, c.pixels.x);
    EXPECT_EQ(px.y, c.pixels.y);
    EXPECT_EQ(px.width, c.pixels.width);
    EXPECT_EQ(px.height, c.pixels.height);
  }
}

}  // namespace
