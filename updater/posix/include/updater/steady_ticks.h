#pragma once
#include "updater/tick_source.h"

namespace updater {

// Milliseconds of the monotonic clock, cut to 32 bits.
class SteadyTicks : public TickSource {
 public:
  uint32_t now_ms() override;
  void sleep_ms(uint32_t ms) override;
};

}  // namespace updater
