/*
 * Lays out the requests to the instrument and checks the replies. Each request opens with device
 * address, function code and sub-code, holds its numbers high byte first and ends in a CRC stored
 * low byte first. Builders write into the caller's buffer, which must have room for the trailer
 * too.
 */
#include "updater/frames.h"

#include <cstring>

#include "updater/crc16.h"

namespace updater {

uint32_t read_be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void write_be32(uint8_t* p, uint32_t value) {
  p[0] = static_cast<uint8_t>(value >> 24);
  p[1] = static_cast<uint8_t>(value >> 16);
  p[2] = static_cast<uint8_t>(value >> 8);
  p[3] = static_cast<uint8_t>(value);
}

void append_crc(uint8_t* frame, int length) {
  uint16_t crc = crc16_modbus(frame, static_cast<size_t>(length));
  frame[length] = static_cast<uint8_t>(crc & 0xFF);
  frame[length + 1] = static_cast<uint8_t>(crc >> 8);
}

int build_crc_query(uint8_t* out, uint8_t device_address, uint32_t start, uint32_t length) {
  out[0] = device_address;
  out[1] = kFunctionCode;
  out[2] = kSubCrcQuery;
  write_be32(out + 3, start);
  write_be32(out + 7, length);
  append_crc(out, 11);
  return kCrcQueryLength;
}

int build_program_request(uint8_t* out, uint8_t device_address, uint32_t address, const uint8_t* data, int count) {
  out[0] = device_address;
  out[1] = kFunctionCode;
  out[2] = kSubProgram;
  write_be32(out + 3, address);
  // The count travels in 16 bits, high byte first: 16384 goes out as 0x40 0x00. A full chunk makes
  // a 16395-byte frame, which fits the 16400-byte job buffer.
  out[7] = static_cast<uint8_t>(count >> 8);
  out[8] = static_cast<uint8_t>(count & 0xFF);
  std::memcpy(out + 9, data, static_cast<size_t>(count));
  append_crc(out, 9 + count);
  return kProgramOverhead + count;
}

int build_reset_request(uint8_t* out, uint8_t device_address) {
  out[0] = device_address;
  out[1] = kFunctionCode;
  out[2] = kSubReset;
  append_crc(out, 3);
  return kResetLength;
}

uint16_t frame_crc(const FlashJob& job) {
  // Without this guard a length below 2 would become a huge size_t in the cast below.
  if (job.frame_length <= 2) return 0xFFFF;
  return crc16_modbus(job.frame.data(), static_cast<size_t>(job.frame_length - 2));
}

bool is_valid_reply(const uint8_t* data, int length) {
  if (length < kMinReplyLength) return false;
  // Reassembles the low-byte-first trailer: bytes 0x34 0x12 give 0x1234.
  uint16_t carried = static_cast<uint16_t>(data[length - 2] | (data[length - 1] << 8));
  return carried == crc16_modbus(data, static_cast<size_t>(length - 2));
}

bool frame_is_valid_reply(const FlashJob& job) {
  if (job.frame_length < kMinReplyLength) return false;
  const uint8_t* f = job.frame.data();
  int n = job.frame_length;
  uint16_t carried = static_cast<uint16_t>(f[n - 2] | (f[n - 1] << 8));
  return carried == frame_crc(job);
}

}  // namespace updater
