#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "updater/job_output.h"
#include "updater/serial_port.h"
#include "updater/tick_source.h"

namespace updater {

enum class JobState : unsigned {
  Start = 0,
  Contact = 1,
  AwaitLink = 2,
  AwaitProgramAck = 3,
  AwaitVerifyReply = 4,
  Failed = 5,
  AwaitResetAck = 6,
  Complete = 7,
};

constexpr uint32_t kBaudRate = 921600;
constexpr uint8_t kDeviceAddress = 4;
constexpr uint32_t kBufferCapacity = 16400;
constexpr int32_t kChunkLength = 16384;
constexpr uint32_t kLinkTimeoutMs = 100;
constexpr uint32_t kReplyTimeoutMs = 10000;
constexpr uint32_t kResetResendMs = 100;
// After this long without an acknowledgement of the reset the application
// ends the run: the image is verified, only the reset is unconfirmed.
constexpr uint32_t kResetConfirmMs = 5000;
constexpr uint32_t kContactWaitMs = 100;
constexpr uint32_t kReadIntervalMs = 20;
constexpr uint32_t kReadTotalMs = 100;

// The one record of an update run. The application fills the port, the
// image and the services before the first step and sets the state to Start
// for each run.
struct FlashJob {
  std::string port_path;
  SerialPort* port = nullptr;  // the open port; null when none is open
  uint32_t baud_rate = kBaudRate;
  uint8_t device_address = kDeviceAddress;
  int32_t frame_length = 0;  // bytes of the frame last built or last read
  uint32_t buffer_capacity = kBufferCapacity;
  std::vector<uint8_t> frame = std::vector<uint8_t>(kBufferCapacity);
  JobState state = JobState::Start;
  std::vector<uint8_t> image;  // padded to image_size with zero bytes
  uint32_t base_address = 0;
  int32_t offset = 0;  // image bytes programmed and acknowledged
  int32_t image_size = 0;
  int32_t chunk_length = kChunkLength;
  uint32_t start_tick = 0;        // when the last request was sent
  uint32_t reset_since_tick = 0;  // when the first reset request went out
  uint32_t reply_timeout_ms = kLinkTimeoutMs;
  // Requests sent again after the link was made because their reply was
  // lost or corrupt; counted from Start.
  uint32_t retries = 0;
  // The instrument's CRC of its flash from the verify reply; -1 until then.
  int32_t device_crc = -1;
  TickSource* ticks = nullptr;
  JobOutput* output = nullptr;
};

}  // namespace updater
