#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace updater {

// The end of the flash that the boot loader serves: no image may reach past it.
constexpr uint32_t kFlashEnd = 0x08200000;

// Whether an image can be what the edition carries, judged before anything
// is sent: not empty, its padded size within the edition's area (from the
// base address up to `area_bytes` further, or up to the end of flash when
// `area_bytes` is 0), and its vector table that of a program for that area
// (initial stack pointer in RAM, reset vector inside the area, Thumb bit
// set). Empty when it is fine; otherwise one sentence saying why not.
std::string image_problem(const uint8_t* data, size_t length, uint32_t base_address, uint32_t area_bytes,
                          const char* area_name);

}  // namespace updater
