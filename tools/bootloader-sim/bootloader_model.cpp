/*
 * Turns the raw bytes of the line into checked requests, plays them on an emulated flash and hands
 * back reply frames. Bytes gather in pending_ across calls of receive, which cuts out complete
 * frames for handle_frame; the replies then pass apply_faults, which may drop, corrupt or mark
 * them for splitting. Events are noted in log_ until take_log collects them. The caller has to
 * watch the time and call line_idle when the line falls silent, or half a request would stay and
 * be joined to later bytes.
 */
#include "bootloader_model.h"

#include <algorithm>

#include "updater/crc16.h"
#include "updater/frames.h"
#include "updater/text_format.h"

namespace bootsim {

using updater::format_text;

namespace {

constexpr size_t kMaxData = 16384;

// Room for the CRC is made first, but append_crc is given the length without those two bytes.
std::vector<uint8_t> with_crc(std::vector<uint8_t> bytes) {
  size_t n = bytes.size();
  bytes.resize(n + 2);
  updater::append_crc(bytes.data(), static_cast<int>(n));
  return bytes;
}

// Index counts from 1: every = 3 hits 1, 4 and 7. Testing every against 0 first also keeps the
// modulo from dividing by zero.
bool nth_hit(unsigned every, unsigned index) { return every != 0 && (index - 1) % every == 0; }

}  // namespace

BootloaderModel::BootloaderModel(const SimConfig& config)
    : config_(config), flash_(config.flash_size, 0xFF), short_left_(config.short_verify) {}

void BootloaderModel::note(std::string line) { log_.push_back(std::move(line)); }

std::vector<std::string> BootloaderModel::take_log() {
  std::vector<std::string> out;
  out.swap(log_);
  return out;
}

// The end is computed in 64 bits, since 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits and seem
// to lie low enough.
bool BootloaderModel::in_flash(uint32_t address, uint32_t length) const {
  if (address < config_.flash_base) return false;
  uint64_t end = uint64_t{address} + length;
  return end <= uint64_t{config_.flash_base} + config_.flash_size;
}

void BootloaderModel::line_idle() {
  if (pending_.empty()) return;
  note(format_text("incomplete request of %zu bytes dropped", pending_.size()));
  pending_.clear();
}

std::vector<Reply> BootloaderModel::receive(const uint8_t* data, size_t length) {
  pending_.insert(pending_.end(), data, data + length);
  std::vector<Reply> replies;
  size_t pos = 0;
  while (pos < pending_.size()) {
    const uint8_t* p = pending_.data() + pos;
    size_t avail = pending_.size() - pos;
    // Resynchronises one byte at a time. The second byte is judged only once it is there, so a
    // lone address byte at the end of the data waits for more.
    if (p[0] != config_.device_address || (avail >= 2 && p[1] != updater::kFunctionCode)) {
      note(format_text("stray byte %#04x skipped", p[0]));
      ++pos;
      continue;
    }
    if (avail < 3) break;
    size_t need = 0;
    switch (p[2]) {
      case updater::kSubProgram: {
        // This leaves only the switch; need is still 0, so the test after it ends the loop and the
        // bytes stay in pending_.
        if (avail < 9) break;
        // The count is big-endian: 0x01, 0x00 means 256 data bytes and a frame of 267, with 9
        // bytes before the data and 2 of CRC after.
        size_t count = (size_t{p[7]} << 8) | p[8];
        if (count == 0 || count > kMaxData) {
          note(format_text("malformed program request: %zu data bytes", count));
          // Without a usable length the start of the next request is unknown, so everything
          // received so far is given up.
          pos = pending_.size();
          continue;
        }
        need = 11 + count;
        break;
      }
      case updater::kSubCrcQuery: need = updater::kCrcQueryLength; break;
      case updater::kSubReset: need = updater::kResetLength; break;
      default:
        note(format_text("unknown sub-command %#04x: request dropped", p[2]));
        pos = pending_.size();
        continue;
    }
    if (need == 0 || avail < need) break;
    if (!updater::is_valid_reply(p, static_cast<int>(need))) {
      note(format_text("request of %zu bytes with a wrong CRC dropped", need));
      // Here the length is known, so only this frame is skipped and one behind it can still be
      // answered.
      pos += need;
      continue;
    }
    Reply reply;
    if (handle_frame(p, need, &reply)) {
      bool dropped = false;
      apply_faults(&reply, &dropped);
      if (!dropped) replies.push_back(std::move(reply));
    }
    pos += need;
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pos));
  return replies;
}

// Relies on receive having checked length, CRC and sub-command: what is neither program nor CRC
// query must be a reset. False means no reply is sent.
bool BootloaderModel::handle_frame(const uint8_t* f, size_t length, Reply* reply) {
  const uint8_t addr = config_.device_address;
  const uint8_t sub = f[2];
  if (sub == updater::kSubProgram) {
    uint32_t address = updater::read_be32(f + 3);
    uint32_t count = static_cast<uint32_t>(length - 11);
    if (!in_flash(address, count)) {
      note(format_text("program request outside flash: address %#x, %u bytes", address, count));
      return false;
    }
    std::copy(f + 9, f + 9 + count, flash_.begin() + (address - config_.flash_base));
    if (low_ == high_) {
      low_ = address;
      high_ = address + count;
    } else {
      low_ = std::min(low_, address);
      high_ = std::max(high_, address + count);
    }
    ++program_requests_;
    note(format_text("programmed %u bytes at %#x", count, address));
    reply->kind = RequestKind::Program;
    // Echoes address and count from the request but not the data, 11 bytes in all.
    reply->bytes = with_crc({addr, updater::kFunctionCode, sub, f[3], f[4], f[5], f[6], f[7], f[8]});
    return true;
  }
  if (sub == updater::kSubCrcQuery) {
    uint32_t start = updater::read_be32(f + 3);
    uint32_t count = updater::read_be32(f + 7);
    // A zero count needs its own test because in_flash accepts an empty range.
    if (count == 0 || !in_flash(start, count)) {
      note(format_text("CRC query outside flash: address %#x, %u bytes", start, count));
      return false;
    }
    ++crc_queries_;
    uint16_t crc = updater::crc16_modbus(flash_.data() + (start - config_.flash_base), count);
    // Changes the reported flash CRC before the frame is built, so the frame's own CRC still
    // matches.
    if (config_.wrong_crc) crc ^= 0x5A5A;
    note(format_text("CRC of %u bytes at %#x is %#06x", count, start, crc));
    reply->kind = RequestKind::CrcQuery;
    uint8_t hi = static_cast<uint8_t>(crc >> 8);
    uint8_t lo = static_cast<uint8_t>(crc & 0xFF);
    // Queries over 4 bytes or fewer get the full 15-byte reply and do not use up short_left_.
    if (count > 4 && short_left_ > 0) {
      --short_left_;
      reply->bytes = with_crc({addr, updater::kFunctionCode, sub, hi, lo});
    } else {
      reply->bytes =
          with_crc({addr, updater::kFunctionCode, sub, f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], hi, lo});
    }
    return true;
  }
  ++resets_;
  note("reset requested");
  reply->kind = RequestKind::Reset;
  reply->bytes = with_crc({addr, updater::kFunctionCode, sub});
  return true;
}

// Runs after the request has taken effect, so a dropped reply still leaves the flash programmed.
// Dropped replies count as well, and dropping wins over the other faults: with drop_every 2 and
// corrupt_every 3, replies 1 and 3 are dropped and 4 is corrupted.
void BootloaderModel::apply_faults(Reply* reply, bool* dropped) {
  ++replies_;
  if (nth_hit(config_.drop_every, replies_)) {
    note(format_text("reply %u dropped", replies_));
    *dropped = true;
    return;
  }
  if (nth_hit(config_.corrupt_every, replies_)) {
    reply->bytes.back() ^= 0xFF;
    note(format_text("reply %u sent with a corrupted CRC", replies_));
  }
  if (nth_hit(config_.split_every, replies_)) {
    reply->split = true;
    note(format_text("reply %u split into two bursts", replies_));
  }
}

std::vector<uint8_t> BootloaderModel::programmed_bytes() const {
  if (low_ == high_) return {};
  auto first = flash_.begin() + (low_ - config_.flash_base);
  return std::vector<uint8_t>(first, first + (high_ - low_));
}

}  // namespace bootsim
