#pragma once
#include <cstdint>

namespace updater {

// The millisecond tick count and blocking waits. The count wraps at 2^32;
// elapsed times are taken in unsigned 32-bit arithmetic.
class TickSource {
 public:
  virtual ~TickSource() = default;
  virtual uint32_t now_ms() = 0;
  virtual void sleep_ms(uint32_t ms) = 0;
};

}  // namespace updater
