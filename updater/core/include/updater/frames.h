#pragma once
#include <cstdint>

#include "updater/flash_job.h"

namespace updater {

constexpr uint8_t kFunctionCode = 0xF3;
constexpr uint8_t kSubProgram = 0x01;
constexpr uint8_t kSubCrcQuery = 0x02;
constexpr uint8_t kSubReset = 0x03;
constexpr int kCrcQueryLength = 13;
constexpr int kResetLength = 5;
constexpr int kProgramOverhead = 11;
constexpr int kMinReplyLength = 4;
constexpr int kVerifyReplyMinLength = 13;

// Writes the CRC of frame[0 .. length) after them, low byte first.
void append_crc(uint8_t* frame, int length);
// Builders write a whole request (trailer included) into `out` and return
// its length.
int build_crc_query(uint8_t* out, uint8_t device_address, uint32_t start, uint32_t length);
int build_program_request(uint8_t* out, uint8_t device_address, uint32_t address, const uint8_t* data, int count);
int build_reset_request(uint8_t* out, uint8_t device_address);

// CRC over the first frame_length - 2 bytes of the job's frame buffer;
// 0xFFFF when the frame length is 2 or less.
uint16_t frame_crc(const FlashJob& job);
// True when the job's frame holds a reply: at least 4 bytes whose last two
// equal, low byte first, the CRC of the bytes before them.
bool frame_is_valid_reply(const FlashJob& job);
// The same check on any run of bytes.
bool is_valid_reply(const uint8_t* data, int length);

uint32_t read_be32(const uint8_t* p);
void write_be32(uint8_t* p, uint32_t value);

}  // namespace updater
