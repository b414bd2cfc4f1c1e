/*
 * Feeds request bytes straight into the simulated boot loader and checks its replies, its flash
 * and its log. Requests come from the updater's own frame builders and replies are judged by its
 * is_valid_reply, so the tests also hold both sides to one protocol. Each test or table row makes
 * a new model, so reply counts and flash contents do not carry over. The last test covers the
 * simulator's command line.
 */
#include <gtest/gtest.h>

#include "bootloader_model.h"
#include "fake_line.h"
#include "sim_options.h"
#include "updater/crc16.h"
#include "updater/frames.h"

using namespace updater;
using updater_test::Bytes;

namespace {

// The builder writes into the buffer it is given, so the frame gets its full size first: 11 bytes
// around the data, thus 14 for three data bytes.
Bytes program(uint32_t address, Bytes data) {
  Bytes frame(11 + data.size());
  build_program_request(frame.data(), 4, address, data.data(), static_cast<int>(data.size()));
  return frame;
}

Bytes crc_query(uint32_t start, uint32_t length) {
  Bytes frame(13);
  build_crc_query(frame.data(), 4, start, length);
  return frame;
}

std::vector<bootsim::Reply> feed(bootsim::BootloaderModel& m, const Bytes& bytes) {
  return m.receive(bytes.data(), bytes.size());
}

TEST(BootloaderModel, StoresProgramsAndAnswersCrcOfFlash) {
  bootsim::SimConfig config;
  config.flash_size = 0x10000;
  bootsim::BootloaderModel m(config);
  // Two requests in one read, the second split across two reads.
  Bytes both = program(0x08000010, {1, 2, 3});
  Bytes second = program(0x08000013, {4, 5});
  // The first read holds the whole 14-byte first frame and 4 of the second frame's 13 bytes, so
  // just one reply is due; the model must keep those 4 until the other 9 arrive.
  both.insert(both.end(), second.begin(), second.begin() + 4);
  ASSERT_EQ(feed(m, both).size(), 1u);
  auto replies = feed(m, Bytes(second.begin() + 4, second.end()));
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_TRUE(is_valid_reply(replies[0].bytes.data(), static_cast<int>(replies[0].bytes.size())));
  // The second program starts where the first ends (0x08000010 + 3 = 0x08000013), so the two read
  // back as one run of five bytes.
  EXPECT_EQ(m.programmed_bytes(), (Bytes{1, 2, 3, 4, 5}));
  EXPECT_EQ(m.programmed_low(), 0x08000010u);

  // Six bytes are asked for where five were programmed, so the CRC must take in one erased byte.
  replies = feed(m, crc_query(0x08000010, 6));
  ASSERT_EQ(replies.size(), 1u);
  const Bytes& r = replies[0].bytes;
  ASSERT_EQ(r.size(), 15u);
  const uint8_t flash[] = {1, 2, 3, 4, 5, 0xFF};  // erased flash reads 0xFF
  uint16_t crc = crc16_modbus(flash, 6);
  // The reply carries the CRC high byte first, in bytes 11 and 12.
  EXPECT_EQ(r[11] * 256 + r[12], crc);
  EXPECT_TRUE(is_valid_reply(r.data(), 15));
}

TEST(BootloaderModel, MalformedOrOutOfRangeRequestsGetNoAnswer) {
  Bytes bad_crc = crc_query(0x08000000, 4);
  bad_crc[12] ^= 1;
  Bytes zero_length = program(0x08000000, {1});
  // The frame's CRC is left as it was and no longer matches, yet the log must say "malformed": the
  // length is judged before the CRC.
  zero_length[7] = zero_length[8] = 0;
  struct Case {
    const char* name;
    Bytes request;
    const char* logged;
  } cases[] = {
      {"program beyond the end", program(0x08000000 + 0x10000 - 1, {1, 2}), "outside flash"},
      {"program below the base", program(0x07FFFFFF, {1}), "outside flash"},
      {"CRC query beyond the end", crc_query(0x08000000, 0x10001), "outside flash"},
      {"wrong CRC", bad_crc, "wrong CRC"},
      {"no data bytes", zero_length, "malformed"},
      {"other device", Bytes{0x05, 0xF3, 0x03, 0x00, 0x00}, "stray"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bootsim::SimConfig config;
    config.flash_size = 0x10000;
    bootsim::BootloaderModel m(config);
    EXPECT_TRUE(feed(m, c.request).empty());
    auto log = m.take_log();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find(c.logged), std::string::npos) << log[0];
    EXPECT_TRUE(m.programmed_bytes().empty());
    // It still answers a good request afterwards.
    EXPECT_EQ(feed(m, crc_query(0x08000000, 4)).size(), 1u);
  }
}

TEST(BootloaderModel, FaultsHitTheFirstAndEveryNthReply) {
  struct Case {
    const char* name;
    bootsim::SimConfig config;
    // The count starts with a hit: reply i, from 0, is hit when i is a multiple of N, so N = 3
    // hits replies 1 and 4.
    std::vector<int> expected;  // per reply: 0 fine, 1 dropped, 2 bad CRC, 3 split
  } cases[] = {
      {"drop every 2nd",
       [] {
         bootsim::SimConfig c;
         c.drop_every = 2;
         return c;
       }(),
       {1, 0, 1, 0, 1}},
      {"corrupt every 3rd",
       [] {
         bootsim::SimConfig c;
         c.corrupt_every = 3;
         return c;
       }(),
       {2, 0, 0, 2, 0}},
      {"split every 4th",
       [] {
         bootsim::SimConfig c;
         c.split_every = 4;
         return c;
       }(),
       {3, 0, 0, 0, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bootsim::BootloaderModel m(c.config);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      auto replies = feed(m, crc_query(0x08000000, 4));
      int seen = 0;
      if (replies.empty()) {
        seen = 1;
      } else if (!is_valid_reply(replies[0].bytes.data(), static_cast<int>(replies[0].bytes.size()))) {
        seen = 2;
      } else if (replies[0].split) {
        seen = 3;
      }
      EXPECT_EQ(seen, c.expected[i]) << "reply " << i + 1;
    }
  }
}

TEST(BootloaderModel, ShortAndWrongVerifyReplies) {
  bootsim::SimConfig config;
  config.short_verify = 1;
  config.wrong_crc = true;
  bootsim::BootloaderModel m(config);
  // This is the right answer for 0x100 bytes of untouched flash, which the wrong_crc reply must
  // differ from.
  uint16_t erased = crc16_modbus(Bytes(0x100, 0xFF).data(), 0x100);
  EXPECT_EQ(feed(m, crc_query(0x08000000, 4)).at(0).bytes.size(), 15u);  // contact: never short
  // The 4-byte query before did not use up the single short reply; this longer one does, and the
  // next query gets full length again, now with a false CRC.
  EXPECT_EQ(feed(m, crc_query(0x08000000, 0x100)).at(0).bytes.size(), 7u);
  Bytes r = feed(m, crc_query(0x08000000, 0x100)).at(0).bytes;
  ASSERT_EQ(r.size(), 15u);
  EXPECT_NE(r[11] * 256 + r[12], erased);
}

// The last row's values are each well formed, but 0xFFFFFF00 + 0x1000 runs past the 32-bit address
// range.
TEST(SimOptions, MalformedOptionsAreRefused) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
  } cases[] = {
      {{"--line-rate", "--boot-delay", "250", "--base", "0x08008000"}, true},
      {{"--boot-delay"}, false},
      {{"--boot-delay", "soon"}, false},
      {{"--program-ms", "-5"}, false},
      {{"--dump"}, false},
      {{"--frobnicate"}, false},
      {{"--size", "0"}, false},
      {{"--base", "0xFFFFFF00", "--size", "0x1000"}, false},
  };
  for (const auto& c : cases) {
    std::vector<char*> argv{const_cast<char*>("bootloader-sim")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    bootsim::SimOptions options;
    std::string error;
    EXPECT_EQ(bootsim::parse_sim_options(static_cast<int>(argv.size()), argv.data(), &options, &error), c.ok)
        << testing::PrintToString(c.args) << " " << error;
    // These values belong to the one accepted row; another accepted row would need expected values
    // of its own.
    if (c.ok) {
      EXPECT_TRUE(options.line_rate);
      EXPECT_EQ(options.boot_delay_ms, 250u);
      EXPECT_EQ(options.device.flash_base, 0x08008000u);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

}  // namespace
