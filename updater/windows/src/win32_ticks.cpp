/*
 * Provides the tick source on GetTickCount, which wraps after about 49.7 days, and Sleep.
 */
#include "win32_ticks.h"

#include <windows.h>

namespace updater {

uint32_t Win32Ticks::now_ms() { return static_cast<uint32_t>(GetTickCount()); }

void Win32Ticks::sleep_ms(uint32_t ms) { Sleep(ms); }

}  // namespace updater
