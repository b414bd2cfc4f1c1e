#pragma once
#include "updater/tick_source.h"

namespace updater {

// The system's millisecond tick count and Sleep.
class Win32Ticks : public TickSource {
 public:
  uint32_t now_ms() override;
  void sleep_ms(uint32_t ms) override;
};

}  // namespace updater
