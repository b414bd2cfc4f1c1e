#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bootsim {

// What the simulated boot loader is and which faults it plays.
struct SimConfig {
  uint32_t flash_base = 0x08000000;
  uint32_t flash_size = 0x200000;
  uint8_t device_address = 4;
  // Faults on the 1st, (N+1)th, (2N+1)th ... reply; 0 = never.
  unsigned drop_every = 0;
  unsigned corrupt_every = 0;
  unsigned split_every = 0;
  // This many answers to verify requests (CRC queries over more than the
  // 4-byte contact range) come without the device CRC, 7 bytes long.
  unsigned short_verify = 0;
  // Answers every CRC query with a CRC that is off.
  bool wrong_crc = false;
};

enum class RequestKind { Program, CrcQuery, Reset };

struct Reply {
  RequestKind kind;
  std::vector<uint8_t> bytes;
  bool split = false;  // to be sent as two bursts with a pause between
};

// The boot loader's side of the protocol: assembles requests from the bytes
// of the line, keeps an emulated flash (erased to 0xFF) and builds replies.
// Knows nothing of time or of the pseudo-terminal.
class BootloaderModel {
 public:
  explicit BootloaderModel(const SimConfig& config);

  // Takes received bytes; returns the replies of the requests they complete.
  std::vector<Reply> receive(const uint8_t* data, size_t length);
  // The line went quiet: a request that is only partly received is dropped.
  void line_idle();
  bool has_partial_request() const { return !pending_.empty(); }

  // The flash from the lowest to the highest programmed byte; empty when
  // nothing was programmed.
  std::vector<uint8_t> programmed_bytes() const;
  uint32_t programmed_low() const { return low_; }
  const std::vector<uint8_t>& flash() const { return flash_; }

  unsigned program_requests() const { return program_requests_; }
  unsigned crc_queries() const { return crc_queries_; }
  unsigned resets() const { return resets_; }
  // Log lines since the last call (malformed requests always, traffic too).
  std::vector<std::string> take_log();

 private:
  bool handle_frame(const uint8_t* frame, size_t length, Reply* reply);
  bool in_flash(uint32_t address, uint32_t length) const;
  void apply_faults(Reply* reply, bool* dropped);
  void note(std::string line);

  SimConfig config_;
  std::vector<uint8_t> flash_;
  std::vector<uint8_t> pending_;
  uint32_t low_ = 0;
  uint32_t high_ = 0;  // one past the highest programmed byte; low_ == high_: none
  unsigned replies_ = 0;
  unsigned short_left_ = 0;
  unsigned program_requests_ = 0;
  unsigned crc_queries_ = 0;
  unsigned resets_ = 0;
  std::vector<std::string> log_;
};

}  // namespace bootsim
