/*
 * Checks the flashing protocol without a serial line: checksum, frame layout and image padding by
 * direct calls, then runs in which step_job drives a FlashJob against a fake port and a fake
 * clock. A run test builds a Rig, loads an image, and installs a device callback that turns a
 * written request into reply bursts. It then steps the job until a state is reached. The checks
 * read what the rig has gathered meanwhile: the job's fields, the requests kept by the port, and
 * the status and log texts kept by the output. Times such as the ten-second reply wait are read
 * from the fake clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "bootloader_model.h"
#include "fake_line.h"
#include "updater/crc16.h"
#include "updater/frames.h"
#include "updater/image.h"
#include "updater/protocol.h"

using namespace updater;
using namespace updater_test;

namespace {

// The addresses in the expected texts follow from this base: the first chunk goes to 0x8000000,
// the second to 0x8004000.
constexpr uint32_t kBootBase = 0x08000000;

// i * 7 + 3 alone repeats every 256 bytes, which would make all chunks alike; the XOR with i >> 9
// changes the pattern every 512 bytes. Byte 0 is 0x03, while byte 16384, the first of chunk 2, is
// 0x03 ^ 0x20 = 0x23. The whole pattern repeats after 131072 bytes, which is eight chunks.
Bytes test_image(size_t length) {
  Bytes image(length);
  for (size_t i = 0; i < length; ++i) image[i] = static_cast<uint8_t>((i * 7 + 3) ^ (i >> 9));
  return image;
}

// The job holds pointers to the port, clock and output of the same Rig, so a copied Rig would
// still drive the members of the one it was copied from.
struct Rig {
  explicit Rig(uint32_t start_tick = 1000) : clock(start_tick), port(clock) {
    job.port = &port;
    job.ticks = &clock;
    job.output = &out;
  }

  // ASSERT_TRUE returns only from this function: a refused image marks the test as failed, but the
  // caller still goes on to its next line.
  void load(const Bytes& image, uint32_t base = kBootBase) {
    ASSERT_TRUE(load_image(job, image.data(), image.size(), base));
  }

  // Lets a simulated boot loader answer every request.
  void attach(bootsim::BootloaderModel& model) {
    // The model is captured by reference, so it must live for as long as the job is stepped.
    port.device = [&model](const Bytes& request) {
      std::vector<Bytes> bursts;
      for (auto& reply : model.receive(request.data(), request.size())) {
        if (reply.split) {
          // An odd length puts the extra byte in the second burst: 5 bytes become 2 and 3.
          size_t half = reply.bytes.size() / 2;
          bursts.emplace_back(reply.bytes.begin(), reply.bytes.begin() + static_cast<long>(half));
          bursts.emplace_back(reply.bytes.begin() + static_cast<long>(half), reply.bytes.end());
        } else {
          bursts.push_back(reply.bytes);
        }
      }
      return bursts;
    };
  }

  // Steps until the state is reached or the step budget runs out.
  bool run_until(JobState state, int max_steps = 2000) {
    // The state is tested before each step, so a state already reached costs no step. The test
    // after the loop catches one reached by the very last step.
    for (int i = 0; i < max_steps; ++i) {
      if (job.state == state) return true;
      step_job(job);
    }
    return job.state == state;
  }

  // Selects requests by byte 2, the sub-function, which follows the two fixed bytes 0x04 and 0xF3.
  // The length test keeps that index inside the frame.
  std::vector<Bytes> written_with(uint8_t sub) const {
    std::vector<Bytes> out_frames;
    for (const auto& f : port.written)
      if (f.size() >= 3 && f[2] == sub) out_frames.push_back(f);
    return out_frames;
  }

  // Members are built in the order of declaration, and the port's constructor takes the clock, so
  // the clock must stay in front of the port.
  FakeClock clock;
  FakePort port;
  RecordingOutput out;
  FlashJob job;
};

// 0x4B37 is the published check value of CRC-16/MODBUS for the digits 1 to 9. Empty input gives
// back the start value 0xFFFF, and a null pointer is acceptable when the length is 0.
TEST(Crc16Modbus, CheckValueAndEmptyInput) {
  const char* check = "123456789";
  EXPECT_EQ(crc16_modbus(reinterpret_cast<const uint8_t*>(check), 9), 0x4B37);
  EXPECT_EQ(crc16_modbus(nullptr, 0), 0xFFFF);
}

// Addresses and lengths go high byte first, the CRC low byte first. The sizes add up as 3 + 4 + 4
// + 2 = 13 for a query, 3 + 2 = 5 for a reset and 3 + 4 + 2 + 3 + 2 = 14 for programming 3 bytes,
// since a program request has a length field of only two bytes.
TEST(Frames, RequestsAreLaidOutByteForByte) {
  uint8_t out[32];
  ASSERT_EQ(build_crc_query(out, 4, 0x08000000, 4), 13);
  EXPECT_EQ(Bytes(out, out + 13),
            (Bytes{0x04, 0xF3, 0x02, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xFF, 0x1D}));
  ASSERT_EQ(build_reset_request(out, 4), 5);
  EXPECT_EQ(Bytes(out, out + 5), (Bytes{0x04, 0xF3, 0x03, 0x34, 0xF0}));
  const uint8_t data[3] = {0xAA, 0xBB, 0xCC};
  ASSERT_EQ(build_program_request(out, 4, 0x08012345, data, 3), 14);
  EXPECT_EQ(Bytes(out, out + 12), (Bytes{0x04, 0xF3, 0x01, 0x08, 0x01, 0x23, 0x45, 0x00, 0x03, 0xAA, 0xBB, 0xCC}));
  // The last two bytes were left out of the comparison above; this covers them, because a frame
  // with a wrong CRC would not be valid.
  EXPECT_TRUE(is_valid_reply(out, 14));
}

TEST(Frames, FrameCrcAndReplyCheck) {
  FlashJob job;
  // The length includes the two CRC bytes, so 2 leaves nothing to sum and the start value comes
  // out.
  job.frame_length = 2;
  EXPECT_EQ(frame_crc(job), 0xFFFF);
  const Bytes good = with_crc({0x04, 0xF3, 0x01});
  struct Case {
    Bytes bytes;
    bool valid;
  } cases[] = {
      {good, true},
      {with_crc({0x04}), false},  // 3 bytes: too short even with a right CRC
      {Bytes{0x04, 0xF3, 0x01, static_cast<uint8_t>(good[3] ^ 1), good[4]}, false},
      {Bytes{0x04, 0xF3, 0x01, good[4], good[3]}, false},  // CRC high byte first
  };
  for (const auto& c : cases) {
    // Only the front of the frame buffer is overwritten. After the 5-byte frame the 3-byte one
    // leaves two old bytes behind it, so the check has to go by frame_length.
    std::copy(c.bytes.begin(), c.bytes.end(), job.frame.begin());
    job.frame_length = static_cast<int32_t>(c.bytes.size());
    EXPECT_EQ(frame_is_valid_reply(job), c.valid) << testing::PrintToString(c.bytes);
  }
}

TEST(Image, PaddingToWholeChunks) {
  struct Case {
    // Lengths on both sides of a chunk border: 16384 stays as it is, one byte more takes a second
    // chunk, and 1571696 fills up to 96 * 16384 = 1572864.
    size_t length, padded;
  } cases[] = {{1, 16384}, {2915, 16384}, {16384, 16384}, {16385, 32768}, {1571696, 1572864}};
  for (const auto& c : cases) {
    EXPECT_EQ(padded_image_size(c.length), c.padded) << c.length;
    // The temporary image lives only to the end of this statement; that is enough because
    // pad_image returns bytes of its own.
    Bytes image = pad_image(test_image(c.length).data(), c.length);
    ASSERT_EQ(image.size(), c.padded);
    EXPECT_TRUE(
        std::all_of(image.begin() + static_cast<long>(c.length), image.end(), [](uint8_t b) { return b == 0; }));
  }
  FlashJob job;
  EXPECT_FALSE(load_image(job, nullptr, 0, kBootBase));
}

// Whole runs against the simulated boot loader: request count, sizes and
// addresses, and the flash holds the padded image.
TEST(Protocol, RunsProgramEveryChunkAndVerify) {
  struct Case {
    size_t length;
    uint32_t base;
    size_t requests;
  } cases[] = {{2915, 0x08000000, 1}, {16384, 0x08000000, 1}, {16385, 0x08008000, 2}, {1571696, 0x08008000, 96}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    Rig rig;
    bootsim::BootloaderModel model({});
    rig.attach(model);
    Bytes image = test_image(c.length);
    rig.load(image, c.base);
    rig.job.state = JobState::Start;
    ASSERT_TRUE(rig.run_until(JobState::Complete, 1000));
    auto programs = rig.written_with(kSubProgram);
    ASSERT_EQ(programs.size(), c.requests);
    for (size_t i = 0; i < programs.size(); ++i) {
      // 3 header bytes, 4 of address, 2 of length, 16384 of data and 2 of CRC. The last request is
      // as long as the others because the image is padded to whole chunks.
      EXPECT_EQ(programs[i].size(), 16395u);
      // For the largest case the last request, i = 95, goes to 0x08008000 + 0x17C000 = 0x08184000.
      EXPECT_EQ(read_be32(programs[i].data() + 3), c.base + 0x4000 * i);
    }
    // Contact and verify use the same sub-function, so the verify request is found as the last of
    // them; its length field must cover the padding too.
    auto verify = rig.written_with(kSubCrcQuery).back();
    EXPECT_EQ(read_be32(verify.data() + 3), c.base);
    EXPECT_EQ(read_be32(verify.data() + 7), padded_image_size(c.length));
    Bytes padded = pad_image(image.data(), image.size());
    EXPECT_EQ(model.programmed_bytes(), padded);
    EXPECT_EQ(model.programmed_low(), c.base);
    EXPECT_EQ(rig.out.count("TIMEOUT"), 0);
    EXPECT_EQ(rig.out.count("CRCs match\n"), 1);
  }
}

TEST(Protocol, StatusTextsAndLogLinesOfASuccessfulRun) {
  Rig rig;
  bootsim::BootloaderModel model({});
  rig.attach(model);
  rig.load(test_image(16385), kBootBase);
  ASSERT_TRUE(rig.run_until(JobState::Complete));
  // The whole list is compared, so a missing, repeated or reordered status fails. 16385 bytes make
  // two chunks and therefore two programming lines.
  EXPECT_EQ(rig.out.statuses, (std::vector<std::string>{"Establishing Link...", "programming 0x8000000",
                                                        "programming 0x8004000", "Verifying...", "Program Verified OK",
                                                        "Resetting target...", "Programming Completed OK"}));
  const std::string& log = rig.out.log_text;
  for (const char* line :
       {"CONTACTING...\n", "REMOTE DEVICE LINK ESTABLISHED\n",
        "PROG ADDR 0x8000000, LEN 0x4000, FROM 0... - SENT - - OK\n",
        "PROG ADDR 0x8004000, LEN 0x4000, FROM 0x4000... - SENT - - OK\n",
        "Verifying address 0x8000000, image size 0x8000 bytes\nframe length   13 bytes sent\n", "CRCs match\n",
        "Resetting target\nframe length    5 bytes sent\n", "frame length    5 bytes received & OK\n"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line;
  }
  EXPECT_NE(log.find("RX: 04 f3 02 08 00 00 00 00 00 00 04"), std::string::npos);
  EXPECT_EQ(rig.port.purges, 1);
}

// Replies that must not count: too short, wrong CRC, or split in two bursts.
TEST(Protocol, InvalidContactRepliesAreIgnoredAndContactRepeats) {
  const Bytes good_reply = with_crc({0x04, 0xF3, 0x02, 0x08, 0, 0, 0, 0, 0, 0, 4, 0x12, 0x34});
  Bytes bad_crc = good_reply;
  // One flipped bit in the last byte spoils the CRC and leaves the contents as they were.
  bad_crc.back() ^= 0x01;
  struct Case {
    const char* name;
    std::vector<Bytes> bursts;
  } cases[] = {
      {"3 bytes with a right CRC", {with_crc({0x04})}},
      {"wrong CRC", {bad_crc}},
      {"split in two bursts",
       {Bytes(good_reply.begin(), good_reply.begin() + 6), Bytes(good_reply.begin() + 6, good_reply.end())}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.load(test_image(100));
    int contacts = 0;
    // Only the first contact request gets the bad reply and later ones get silence, so a third
    // request shows that the job went on asking by itself.
    rig.port.device = [&](const Bytes&) { return ++contacts == 1 ? c.bursts : std::vector<Bytes>{}; };
    for (int i = 0; i < 6; ++i) step_job(rig.job);
    EXPECT_EQ(rig.job.state, JobState::AwaitLink);
    EXPECT_GE(contacts, 3);
    EXPECT_EQ(rig.out.count("REMOTE DEVICE LINK ESTABLISHED"), 0);
  }
}

TEST(Protocol, ProgramTimeoutResendsTheSameRequestAfterTenSeconds) {
  Rig rig;
  rig.load(test_image(40000));
  // The device answers the contact request and then only the first chunk's
  // second copy, so the timeout must resend exactly that chunk.
  int programs = 0;
  // 40000 bytes make three chunks. The first copy of chunk 1 stays unanswered, the second is
  // acknowledged, and chunk 2 is unanswered again, which stops the exchange where the checks below
  // need it.
  rig.port.device = [&](const Bytes& request) -> std::vector<Bytes> {
    if (request[2] == kSubCrcQuery) return {with_crc({0x04, 0xF3, 0x02})};
    if (request[2] == kSubProgram && ++programs == 2) return {with_crc({0x04, 0xF3, 0x01})};
    return {};
  };
  ASSERT_TRUE(rig.run_until(JobState::AwaitProgramAck, 10));
  const Bytes first = rig.port.written.back();
  const uint32_t sent_at = rig.job.start_tick;
  uint32_t checked_at = sent_at, previous_check = sent_at;
  while (rig.out.count("TIMEOUT") == 0) {
    // This bound also ends the loop if the timeout never comes.
    ASSERT_LE(rig.clock.now_ms() - sent_at, 10300u);
    ASSERT_EQ(rig.job.offset, 0);
    previous_check = checked_at;
    // The clock is read before the step, so after the loop checked_at belongs to the step that
    // resent and previous_check to the one before it.
    checked_at = rig.clock.now_ms();
    step_job(rig.job);
  }
  // The step that resent saw more than 10 s; the one before did not.
  EXPECT_GT(checked_at - sent_at, 10000u);
  EXPECT_LE(previous_check - sent_at, 10000u);
  auto programs_sent = rig.written_with(kSubProgram);
  // The loop ended with the step that logged TIMEOUT, so three requests mean that this one step
  // resent chunk 1, took its acknowledgement and sent chunk 2.
  ASSERT_EQ(programs_sent.size(), 3u);
  EXPECT_EQ(programs_sent[1], first);
  EXPECT_NE(rig.out.log_text.find("TIMEOUT\nPROG ADDR 0x8000000, LEN 0x4000, FROM 0..."), std::string::npos);
  // The ack of the resent copy moves on to the next chunk.
  EXPECT_EQ(rig.job.offset, 16384);
  EXPECT_EQ(read_be32(programs_sent[2].data() + 3), kBootBase + 0x4000);
}

TEST(Protocol, UnansweredResetIsResentEveryHundredMillisecondsUntilGivenUp) {
  Rig rig;
  bootsim::BootloaderModel model({});
  rig.attach(model);
  rig.load(test_image(10));
  ASSERT_TRUE(rig.run_until(JobState::AwaitResetAck));
  rig.port.device = nullptr;  // the reset is never acknowledged
  // The reset has already gone out when this state is reached, so the model's answer may be
  // waiting in the queue; it has to go, or the job would complete.
  rig.port.incoming.clear();
  std::vector<uint32_t> sent_at;
  uint32_t last = rig.job.start_tick;
  sent_at.push_back(last);
  // The resends go on; the application gives up after 5 s without an
  // acknowledgement.
  const uint32_t first_reset = sent_at.front();
  EXPECT_EQ(rig.job.reset_since_tick, first_reset);
  for (int i = 0; i < 200 && !reset_unconfirmed(rig.job); ++i) {
    EXPECT_LE(rig.clock.now_ms() - first_reset, kResetConfirmMs);
    step_job(rig.job);
    // start_tick moves with every send, so a changed value marks a resend; reset_since_tick keeps
    // the first one and measures the whole wait.
    if (rig.job.start_tick != last) sent_at.push_back(last = rig.job.start_tick);
  }
  ASSERT_TRUE(reset_unconfirmed(rig.job));
  // The clock moves on within a step, so the step that passes the limit may overshoot it a little.
  EXPECT_LE(rig.clock.now_ms() - first_reset, kResetConfirmMs + 200);
  EXPECT_EQ(rig.job.reset_since_tick, first_reset);  // resends do not restart the wait
  // With gaps of at most 200 ms, 5 s hold about 25 sends, so 20 leaves some room.
  ASSERT_GE(sent_at.size(), 20u);
  for (size_t i = 1; i < sent_at.size(); ++i) {
    uint32_t gap = sent_at[i] - sent_at[i - 1];
    EXPECT_GT(gap, 100u);
    EXPECT_LE(gap, 200u);
  }
  EXPECT_EQ(rig.written_with(kSubReset).size(), sent_at.size());
  // Giving up is the caller's decision through reset_unconfirmed; the job itself goes on waiting
  // in the same state.
  EXPECT_EQ(rig.job.state, JobState::AwaitResetAck);
}

TEST(Protocol, VerifyOutcomes) {
  struct Case {
    const char* name;
    bootsim::SimConfig device;
    JobState end;
    const char* status;
  } cases[] = {
      {"matching CRC", {}, JobState::Complete, "Programming Completed OK"},
      {"wrong CRC",
       [] {
         bootsim::SimConfig c;
         c.wrong_crc = true;
         return c;
       }(),
       JobState::Failed, "FAILED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    bootsim::BootloaderModel model(c.device);
    rig.attach(model);
    rig.load(test_image(2915));
    ASSERT_TRUE(rig.run_until(c.end));
    EXPECT_EQ(rig.out.statuses.back(), c.status);
    bool failed = c.end == JobState::Failed;
    EXPECT_EQ(rig.out.count("CRC FAIL\n"), failed ? 1 : 0);
    // A reset request is sent only after a matching CRC, so a failed run must have none.
    EXPECT_EQ(rig.written_with(kSubReset).empty(), failed);
    auto& statuses = rig.out.statuses;
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "Programming Completed OK"), failed ? 0 : 1);
    // The run has ended: further steps send nothing and change nothing.
    size_t writes = rig.port.written.size();
    for (int i = 0; i < 5; ++i) step_job(rig.job);
    EXPECT_EQ(rig.port.written.size(), writes);
    EXPECT_EQ(rig.job.state, c.end);
  }
}

TEST(Protocol, RemoteCrcComesFromBytesElevenAndTwelve) {
  Rig rig;
  rig.load(test_image(10));
  rig.port.device = [](const Bytes& request) -> std::vector<Bytes> {
    // Bytes 7 to 10 hold the queried length: 4 in the contact request, 16384 in the verify
    // request. That is how the device tells the two apart.
    if (request[2] == kSubCrcQuery && read_be32(request.data() + 7) == 4) return {with_crc({0x04, 0xF3})};
    // Counted from zero, 0x12 is byte 11 and 0x34 is byte 12. Read high byte first they give
    // 0x1234, which differs from the local CRC and so ends the run as failed.
    if (request[2] == kSubCrcQuery) return {with_crc({0x04, 0xF3, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x34})};
    return {with_crc({0x04, 0xF3})};
  };
  ASSERT_TRUE(rig.run_until(JobState::Failed));
  EXPECT_NE(rig.out.log_text.find("Remote CRC 0x1234\n"), std::string::npos);
  Bytes padded = pad_image(test_image(10).data(), 10);
  char local[40];
  std::snprintf(local, sizeof local, "Local  CRC %#x\n", crc16_modbus(padded.data(), padded.size()));
  EXPECT_NE(rig.out.log_text.find(local), std::string::npos);
}

// A verify reply with a valid CRC but without bytes 11 and 12 carries no
// device CRC: it is logged and the request goes out again after 10 s.
TEST(Protocol, ShortVerifyReplyCountsAsNoReply) {
  Rig rig;
  bootsim::SimConfig device;
  device.short_verify = 1;
  bootsim::BootloaderModel model(device);
  rig.attach(model);
  rig.load(test_image(2915));
  ASSERT_TRUE(rig.run_until(JobState::AwaitVerifyReply));
  const uint32_t sent_at = rig.job.start_tick;
  ASSERT_TRUE(rig.run_until(JobState::Complete));
  EXPECT_EQ(rig.out.count("Verify reply of 7 bytes carries no device CRC; ignored\n"), 1);
  EXPECT_EQ(rig.written_with(kSubCrcQuery).size(), 3u);  // contact, verify, verify again
  EXPECT_EQ(rig.out.count("Remote CRC"), 1);
  EXPECT_GT(rig.clock.now_ms() - sent_at, 10000u);
}

// The tick count wraps during the run: elapsed times stay right.
TEST(Protocol, TickWrapCausesNoSpuriousTimeout) {
  // The clock starts 151 ms before the wrap to 0. Unsigned subtraction still gives the right time
  // across it: from 0xFFFFFFF0 to 0x10 is 0x20, or 32 ms.
  Rig rig(0xFFFFFFFFu - 150);
  bootsim::SimConfig device;
  bootsim::BootloaderModel model(device);
  rig.attach(model);
  rig.load(test_image(16384 * 3));
  ASSERT_TRUE(rig.run_until(JobState::Complete));
  EXPECT_LT(rig.clock.now_ms(), 10000u);  // wrapped
  EXPECT_EQ(rig.out.count("TIMEOUT"), 0);
  EXPECT_EQ(rig.written_with(kSubProgram).size(), 3u);
}

}  // namespace

namespace {

// Lost and corrupt replies after the link is made, played by the simulated
// boot loader: each resend is counted, logged and shown; a corrupt reply is
// answered by a resend at once, a lost one after the reply wait.
TEST(Protocol, RetriesAreCountedShownAndCorruptRepliesResentAtOnce) {
  struct Case {
    const char* name;
    bootsim::SimConfig config;
    // With every third reply spoiled from the first on, the replies run: contact spoiled, contact,
    // chunk 1, chunk 2 spoiled, chunk 2, chunk 3, verify spoiled, verify, reset. The repeated
    // contact does not count as a retry, which leaves 2.
    uint32_t retries;
    std::vector<std::string> logged;
    bool waited;  // a lost reply costs the 10 s reply wait
  } cases[] = {
      // Reply 1 (contact), 4 (chunk 2) and 7 (verify) are spoiled.
      {"corrupt",
       [] {
         bootsim::SimConfig c;
         c.corrupt_every = 3;
         return c;
       }(),
       2,
       {"RETRY 1: corrupt reply to chunk 2/3 at 0x8004000; sending it again\n",
        "RETRY 2: corrupt reply to the verify request; sending it again\n"},
       false},
      {"dropped",
       [] {
         bootsim::SimConfig c;
         c.drop_every = 3;
         return c;
       }(),
       2,
       {"RETRY 1: no reply to chunk 2/3 at 0x8004000 within 10 s; sending it again\nTIMEOUT\n",
        "RETRY 2: no reply to the verify request within 10 s; sending it again\n"},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.load(test_image(40000));
    bootsim::BootloaderModel model(c.config);
    rig.attach(model);
    const uint32_t started = rig.clock.now_ms();
    // The larger step budget leaves room for the long waits of the dropped case.
    ASSERT_TRUE(rig.run_until(JobState::Complete, 4000));
    EXPECT_EQ(rig.job.retries, c.retries);
    for (const auto& text : c.logged) EXPECT_NE(rig.out.log_text.find(text), std::string::npos) << rig.out.log_text;
    // Chunk 2 and the verify request each lose a reply, so the dropped case takes more than 2 * 10
    // s on the fake clock and the corrupt one must stay within that.
    EXPECT_EQ(rig.clock.now_ms() - started > 20000, c.waited);
    const auto& st = rig.out.statuses;
    EXPECT_NE(std::find(st.begin(), st.end(),
                        "retry 2: " + std::string(c.waited ? "no reply to the verify request within 10 s"
                                                           : "corrupt reply to the verify request")),
              st.end());
    // Every chunk went to the right place: the flash holds the image.
    Bytes padded = pad_image(test_image(40000).data(), 40000);
    EXPECT_EQ(model.programmed_bytes(), padded);
    EXPECT_EQ(rig.job.device_crc, crc16_modbus(padded.data(), padded.size()));
  }
}

}  // namespace
