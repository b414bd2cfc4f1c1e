/*
 * Checks what surrounds a flash transfer, with no instrument attached: reading the command line,
 * sorting ports, judging an image, reporting the runs of several ports, and the progress line, log
 * and dialog geometry. Most of it runs tables of cases through one function and compares the texts
 * or numbers that come back. State that would come from hardware is made by hand: port access
 * comes from a map, and the progress test fills in a FlashJob itself. The run log test works on
 * real files, in a temporary folder that it removes at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "updater/crc16.h"
#include "updater/flash_session.h"
#include "updater/flasher_options.h"
#include "updater/image.h"
#include "updater/image_check.h"
#include "updater/image_info.h"
#include "updater/parallel_run.h"
#include "updater/port_list.h"
#include "updater/port_run.h"
#include "updater/run_log.h"
#include "updater/update_dialog.h"

using namespace updater;

namespace {

// Puts a program name in front, as main would receive it. The literals themselves are handed over
// with their const cast away, so the parser must not write into them.
bool parse(std::vector<const char*> args, FlasherOptions* o, std::string* error) {
  std::vector<char*> argv{const_cast<char*>("app-flasher")};
  for (const char* a : args) argv.push_back(const_cast<char*>(a));
  return parse_flasher_options(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(FlasherOptions, AcceptedCommandLines) {
  FlasherOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--port", "/dev/ttyACM0", "--timeout=12.5", "--image", "fw.bin", "--quiet"}, &o, &error)) << error;
  EXPECT_EQ(o.ports, (std::vector<std::string>{"/dev/ttyACM0"}));
  EXPECT_TRUE(o.has_timeout);
  EXPECT_DOUBLE_EQ(o.timeout_s, 12.5);
  EXPECT_EQ(o.image_path, "fw.bin");
  EXPECT_TRUE(o.quiet);
  FlasherOptions dialog;
  ASSERT_TRUE(parse({"--add-port", "/dev/pts/3", "--add-port=/dev/pts/4", "--verbose"}, &dialog, &error));
  EXPECT_EQ(dialog.add_ports, (std::vector<std::string>{"/dev/pts/3", "/dev/pts/4"}));
  // No --port means the dialog. --verbose is accepted there, while --quiet, --json and --timeout
  // without --port are refused in the next test.
  EXPECT_TRUE(dialog.ports.empty());
  FlasherOptions line;
  ASSERT_TRUE(parse({"--port", "/dev/a", "--port=/dev/b", "--log-dir", "logs", "--json"}, &line, &error)) << error;
  EXPECT_EQ(line.ports, (std::vector<std::string>{"/dev/a", "/dev/b"}));
  EXPECT_EQ(line.log_dir, "logs");
  EXPECT_TRUE(line.json);
}

TEST(FlasherOptions, RefusedCommandLines) {
  // `reason` is a part of the message, which pins down the check that refused. "--timeout 15" is a
  // good value, so it can fail only for the missing --port; 9 is a number too, but below the 10 s
  // limit, where 12.5 passes above. "-1" is taken as the value of --timeout, not as an option.
  struct Case {
    std::vector<const char*> args;
    const char* reason;
  } cases[] = {
      {{"--port"}, "needs a serial port path"},
      {{"--port="}, "needs a serial port path"},
      {{"--port", "/dev/x", "--timeout", "-1"}, "--timeout needs"},
      {{"--port", "/dev/x", "--timeout", "soon"}, "--timeout needs"},
      {{"--port", "/dev/x", "--timeout", "inf"}, "--timeout needs"},
      {{"--timeout", "15"}, "only applies with --port"},
      {{"--port", "/dev/x", "--timeout", "9"}, "shorter than the 10 s that one lost reply is waited for"},
      {{"--port", "/dev/x", "--progress", "xml"}, "--progress takes json"},
      {{"--port", "/dev/x", "--progress", "json", "--verbose"}, "both write to standard output"},
      {{"--port", "/dev/x", "--station"}, "--station and --records FILE go together"},
      {{"--port", "/dev/x", "--records", "r.jsonl"}, "--station and --records FILE go together"},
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
  std::map<std::string, PortAccess> access{{"/dev/ttyUSB0", PortAccess::Usable},
                                           {"/dev/ttyACM1", PortAccess::Usable},
                                           {"/dev/ttyACM10", PortAccess::Usable},
                                           {"/dev/ttyACM2", PortAccess::Denied},
                                           {"/dev/ttyS0", PortAccess::Unavailable}};
  // /dev/ttyUSB0 comes twice and must be listed once. Sorting is by text, so ttyACM10 stands
  // before ttyUSB0 and right after ttyACM1. ttyS0 is unavailable and appears in neither list, and
  // the denied ttyACM2 is kept for the hint.
  std::vector<PortInfo> candidates{{"/dev/ttyUSB0", "FTDI"}, {"/dev/ttyACM10", "QRT9"}, {"/dev/ttyS0", ""},
                                   {"/dev/ttyACM2", "QRT9"}, {"/dev/ttyACM1", "QRT9"},  {"/dev/ttyUSB0", "again"}};
  PortScan scan = classify_ports(candidates, [&](const std::string& p) { return access.at(p); });
  std::vector<std::string> usable;
  for (const auto& p : scan.usable) usable.push_back(p.path);
  EXPECT_EQ(usable, (std::vector<std::string>{"/dev/ttyACM1", "/dev/ttyACM10", "/dev/ttyUSB0"}));
  ASSERT_EQ(scan.denied.size(), 1u);
  std::string hint = port_permission_hint(scan);
  EXPECT_NE(hint.find("/dev/ttyACM2"), std::string::npos);
  EXPECT_NE(hint.find("\"dialout\""), std::string::npos);
  scan.denied.clear();
  EXPECT_EQ(port_permission_hint(scan), "");
}

// Lengths are rounded up to chunks of 16384 before the comparison. 32768 is two chunks and just
// fills 0x8000; 32769 becomes 49152 and does not fit. With area 0 the limit tried is the end of
// the 32-bit addresses: 0xFFFFC000 plus one chunk ends exactly there, while 16385 bytes need two
// chunks, and a 32-bit sum would wrap to 0x4000 and seem to fit.
TEST(ImageArea, PaddedImageMustFitTheArea) {
  struct Case {
    size_t length;
    uint32_t base, area;
    bool fits;
  } cases[] = {
      {2915, 0x08000000, 0x8000, true}, {32768, 0x08000000, 0x8000, true}, {32769, 0x08000000, 0x8000, false},
      {1571696, 0x08008000, 0, true},   {16384, 0xFFFFC000, 0, true},      {16385, 0xFFFFC000, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(image_fits_area(c.length, c.base, c.area), c.fits) << c.length << " at " << c.base;
  }
}

class NullOutput : public JobOutput {
 public:
  void show_status(const std::string&) override {}
  void log(const std::string&) override {}
  void flush_log() override {}
};

TEST(FlashSession, NoRunWithoutAnImage) {
  NullOutput out;
  // A valid pointer with length 0 is still no image: the length decides. One byte is enough to
  // start, and the job then counts the padded size, a full chunk of 16384.
  const uint8_t byte = 1;
  FlashSession empty(&byte, 0, 0x08000000, out);
  EXPECT_FALSE(empty.image_ready());
  EXPECT_FALSE(empty.start());
  FlashSession one(&byte, 1, 0x08000000, out);
  EXPECT_TRUE(one.start());
  EXPECT_EQ(one.job().image_size, 16384);
}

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
  // Both orders are tried, as the result must not depend on which port comes first. The cases rank
  // the codes, from mild to grave: completed, reset unconfirmed, timeout, verify failed, usage,
  // interrupted.
  for (const auto& c : cases) {
    EXPECT_EQ(worse_exit_code(c.a, c.b), c.worst) << c.a << " " << c.b;
    EXPECT_EQ(worse_exit_code(c.b, c.a), c.worst) << c.b << " " << c.a;
  }
}

TEST(ParallelRun, SummaryAsTableAndJson) {
  // The second row holds what is hard to print: quotes in the path, a line break in the message,
  // and -1 for a device CRC that was never read, which becomes null in the JSON.
  std::vector<PortSummary> rows{
      {"/dev/ttyACM0", {kExitCompleted, "Programming Completed", 1572864, 19.25, 1797458400, 1797458419, 3, 0xd199}},
      {"/dev/serial/by-id/usb-\"QRT9\"",
       {kExitUsage, "Unable to open serial port x:\n  busy", 0, 0, 1797458400, 1797458400, 0, -1}},
  };
  const Edition edition{"app-flasher", "", "", 0x08008000, 0, "", false, nullptr, 0, "1.2"};
  ImageInfo image{"fw.bin", 1571696, 0x0a0b, std::string(64, 'e')};
  // The PORT column is as wide as the longest path, 28 characters, plus two spaces. 19.25 is exact
  // in binary, and a tie goes to the even digit, hence 19.2.
  EXPECT_EQ(summary_table(rows), "PORT                          RESULT                  BYTES   SECONDS\n"
                                 "/dev/ttyACM0                  completed             1572864      19.2\n"
                                 "/dev/serial/by-id/usb-\"QRT9\"  port error                  0       0.0\n");
  const std::string image_fields =
      "\"image_size\":1571696,\"image_crc16\":\"0x0a0b\",\"image_sha256\":\"" + std::string(64, 'e') + "\",";
  // The outer exit_code is the worst of the rows, here 2. `bytes` counts padded data, 96 chunks or
  // 1572864, while image_size is the file's own 1571696.
  EXPECT_EQ(summary_json(rows, edition, image),
            "{\"tool\":\"app-flasher\",\"version\":\"1.2\",\"exit_code\":2,\"ports\":["
            "{\"port\":\"/dev/ttyACM0\",\"result\":\"completed\",\"exit_code\":0,\"bytes\":1572864,"
            "\"seconds\":19.250,\"message\":\"Programming Completed\",\"start\":\"2026-12-16T22:00:00Z\","
            "\"end\":\"2026-12-16T22:00:19Z\"," +
                image_fields +
                "\"device_crc\":\"0xd199\",\"retries\":3},"
                "{\"port\":\"/dev/serial/by-id/usb-\\\"QRT9\\\"\",\"result\":\"port error\",\"exit_code\":2,"
                "\"bytes\":0,\"seconds\":0.000,\"message\":\"Unable to open serial port x:\\n  busy\","
                "\"start\":\"2026-12-16T22:00:00Z\",\"end\":\"2026-12-16T22:00:00Z\"," +
                image_fields + "\"device_crc\":null,\"retries\":0}]}\n");
  // The leading slash is dropped and the others become underscores. A path of a lone slash leaves
  // nothing, so the name falls back to "port".
  EXPECT_EQ(port_log_name("/dev/ttyACM0"), "dev_ttyACM0.log");
  EXPECT_EQ(port_log_name("/dev/serial/by-id/usb-QRT9"), "dev_serial_by-id_usb-QRT9.log");
  EXPECT_EQ(port_log_name("/"), "port.log");
}

// Horizontal units are worth 6/4 pixel and vertical ones 13/8, with halves rounded up: 347 * 1.5 =
// 520.5 gives 521, and 185 * 1.625 = 300.625 gives 301.
TEST(UpdateDialog, DialogUnitsToPixels) {
  struct Case {
    DialogRect units, pixels;
  } cases[] = {{{0, 0, 347, 185}, {0, 0, 521, 301}},
               {{173, 133, 100, 14}, {260, 216, 150, 23}},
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

// The live line never reaches the last column, so no terminal wraps it; the
// bar gives way before the rate and the time left; narrow terminals get a
// plain percentage.
TEST(ProgressLine, FitsEveryWidth) {
  FlashJob job;
  job.state = JobState::AwaitProgramAck;
  job.image_size = 96 * kChunkLength;
  // 43 of 96 chunks are done: 44.8 %, cut to 44, with chunk 44 under way. That is 688 KiB in 9000
  // ms, or 76 KiB/s, and the 848 KiB still to go take about 11 s.
  job.offset = 43 * kChunkLength;
  job.retries = 2;
  for (int columns = 2; columns <= 200; ++columns) {
    SCOPED_TRACE(columns);
    const std::string line = progress_line(job, 9000, columns);
    EXPECT_LE(static_cast<int>(line.size()), columns - 1);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // "44%" needs three columns besides the free last one, so narrower widths are checked for
    // length alone. Below 40 columns the line starts with the percentage; from 40 on something
    // else comes first.
    if (columns >= 4) {
      EXPECT_EQ(line.rfind("44%", 0) == 0, columns < 40) << line;
    }
    if (columns >= 40) {
      EXPECT_NE(line.find("44%"), std::string::npos) << line;
      EXPECT_NE(line.find("KiB/s"), std::string::npos) << line;
      EXPECT_NE(line.find(" left"), std::string::npos) << line;
    }
  }
  // The texts and brackets take 52 characters, and the bar fills the other 27, which makes 79 of
  // the 80 columns.
  EXPECT_EQ(progress_line(job, 9000, 80),
            "[###########................]  44%  chunk 44/96  76 KiB/s  0:11 left  2 retries");
  job.state = JobState::AwaitVerifyReply;
  EXPECT_EQ(progress_line(job, 9000, 80), "");
}

TEST(ImageInfo, Sha256OfTheStandardVectors) {
  struct Case {
    std::string message;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sha256_hex(reinterpret_cast<const uint8_t*>(c.message.data()), c.message.size()), c.digest) << c.message;
  }
  // The CRC of the records is the padded image's, the one the instrument reports.
  const std::vector<uint8_t> bytes{1, 2, 3};
  const ImageInfo info = describe_image("x.bin", bytes);
  const std::vector<uint8_t> padded = pad_image(bytes.data(), bytes.size());
  EXPECT_EQ(info.crc16, crc16_modbus(padded.data(), padded.size()));
  EXPECT_EQ(info.size, 3u);
}

std::string read_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A log is never overwritten: --log appends run after run, --log-dir makes a
// new file per run even within one second; lines are stamped where they
// begin, however the text arrives.
TEST(RunLog, AppendsStampsAndNeverOverwrites) {
  // mkdtemp writes the folder's final name over the X's, so this has to be a writable array and
  // not a literal.
  char dir_template[] = "/tmp/qrt9-runlog-XXXXXX";
  const std::string dir = mkdtemp(dir_template);
  const ImageInfo image{"fw.bin", 3, 0x1234, std::string(64, 'a')};
  const std::string path = dir + "/update.log";
  for (int run = 0; run < 2; ++run) {
    RunLog log;
    std::string error;
    ASSERT_TRUE(log.open(path, &error)) << error;
    log.header("app-flasher", "1.0", image, "/dev/ttyACM0", 1797458400);
    // Three writes make up one line, which must get a single stamp, and the third also brings a
    // whole second line. "open line" has no line break, so the footer must end it before its own
    // text.
    log.write("PROG ADDR 0x8008000...");
    log.write(" - SENT - ");
    log.write("- OK\nCRCs match\n");
    log.write("open line");
    log.footer("completed", 0, 2, 1.25);
  }
  const std::string text = read_text(path);
  const std::string one = "# app-flasher 1.0\n# image fw.bin, 3 bytes, CRC-16 0x1234, SHA-256 " + std::string(64, 'a') +
                          "\n# port /dev/ttyACM0\n# start 2026-12-16T22:00:00Z\n";
  EXPECT_EQ(text.find(one), 0u) << text;
  EXPECT_NE(text.find(one, 1), std::string::npos) << text;
  EXPECT_NE(text.find("] PROG ADDR 0x8008000... - SENT - - OK\n["), std::string::npos) << text;
  EXPECT_NE(text.find("] CRCs match\n["), std::string::npos) << text;
  EXPECT_NE(text.find("] open line\n# result completed, exit code 0, retries 2, duration 1.2 s\n"), std::string::npos)
      << text;

  std::vector<std::string> made;
  // Port and start second are the same in the three runs, so the names would collide; the second
  // and third get -2 and -3. Neither logs nor line1 exists before the first run, so open_in_dir
  // has to make both.
  for (int run = 0; run < 3; ++run) {
    RunLog log;
    std::string error;
    ASSERT_TRUE(log.open_in_dir(dir + "/logs/line1", "/dev/ttyACM0", 1797458400, &error)) << error;
    made.push_back(log.path());
  }
  EXPECT_EQ(made, (std::vector<std::string>{dir + "/logs/line1/dev_ttyACM0-20261216T220000Z.log",
                                            dir + "/logs/line1/dev_ttyACM0-20261216T220000Z-2.log",
                                            dir + "/logs/line1/dev_ttyACM0-20261216T220000Z-3.log"}));
  std::system(("rm -rf '" + dir + "'").c_str());
}

// The image checks at their edges: the end of the area, the vector table's
// two words.
TEST(ImageCheck, RefusesWhatCannotBeAProgramForTheArea) {
  // Writes the two words of the vector table low byte first, the stack pointer in bytes 0 to 3 and
  // the reset vector in 4 to 7: 0x20020000 becomes 00 00 02 20. Under 8 bytes there is no room,
  // and the filler stays.
  auto image = [](size_t length, uint32_t sp, uint32_t reset) {
    std::vector<uint8_t> bytes(length, 0x5a);
    for (int b = 0; b < 4 && length >= 8; ++b) {
      bytes[static_cast<size_t>(b)] = static_cast<uint8_t>(sp >> (8 * b));
      bytes[static_cast<size_t>(4 + b)] = static_cast<uint8_t>(reset >> (8 * b));
    }
    return bytes;
  };
  constexpr uint32_t kApp = 0x08008000;
  const size_t app_area = kFlashEnd - kApp;
  // The accepted and refused cases sit next to each other: the area filled and one byte over, the
  // reset vector with and without its lowest bit. kFlashEnd + 1 is the first address past flash
  // with that bit set. Near the end of flash, 0x4000 bytes fail although the stated area is
  // 0x20000, since just 0x3000 remain.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    uint32_t base, area;
    const char* problem;  // empty: accepted
  } cases[] = {
      {"application up to the end of flash", image(app_area, 0x20020000, kApp + 0x101), kApp, 0, ""},
      {"one byte more", image(app_area + 1, 0x20020000, kApp + 0x101), kApp, 0, "does not fit the application area"},
      {"boot loader filling its area", image(0x8000, 0x20001000, 0x08000101), 0x08000000, 0x8000, ""},
      {"boot loader one byte over", image(0x8001, 0x20001000, 0x08000101), 0x08000000, 0x8000, "does not fit"},
      {"stack in core-coupled RAM", image(100, 0x10010000, kApp + 0x101), kApp, 0, ""},
      {"stack in flash", image(100, 0x08010000, kApp + 0x101), kApp, 0,
       "initial stack pointer 0x8010000 is not in RAM"},
      {"stack not word-aligned", image(100, 0x20020002, kApp + 0x101), kApp, 0, "is not in RAM"},
      {"reset vector without the Thumb bit", image(100, 0x20020000, kApp + 0x100), kApp, 0, "reset vector 0x8008100"},
      {"reset vector in the boot loader", image(100, 0x20020000, 0x08000101), kApp, 0,
       "looks like a boot-loader image"},
      {"reset vector past the area", image(100, 0x20020000, kFlashEnd + 1), kApp, 0, "built for another place"},
      {"too short for a vector table", image(7, 0, 0), kApp, 0, "too short to hold a vector table"},
      // An area given past the end of flash ends there all the same.
      {"area past the end of flash", image(0x4000, 0x20020000, kFlashEnd - 0x3000 + 1), kFlashEnd - 0x3000, 0x20000,
       "does not fit"},
      {"empty", {}, kApp, 0, "the image is empty"},
  };
  for (const auto& c : cases) {
    // An area of 0 means the application area, whose size then follows from the base; the name
    // passed along appears in the message.
    const std::string problem =
        image_problem(c.bytes.data(), c.bytes.size(), c.base, c.area, c.area ? "boot-loader area" : "application area");
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "") << c.name;
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
  }
}
