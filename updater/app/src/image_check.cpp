#include "updater/image_check.h"

#include <algorithm>

#include "updater/image.h"
#include "updater/text_format.h"

namespace updater {
namespace {

// The top byte is widened first, as shifting 0x80 or more by 24 overflows an int. Bytes 00 50 00
// 20 give 0x20005000.
uint32_t read_le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// The SRAM region of a Cortex-M, and the core-coupled RAM below it that
// some parts put their stack in. The top of RAM itself is a valid stack top.
bool in_ram(uint32_t sp) { return (sp > 0x20000000u && sp <= 0x40000000u) || (sp > 0x10000000u && sp <= 0x10010000u); }

}  // namespace

std::string image_problem(const uint8_t* data, size_t length, uint32_t base_address, uint32_t area_bytes,
                          const char* area_name) {
  if (length == 0) return "the image is empty";
  // An area never reaches past the end of the flash that the boot loader serves.
  const uint64_t end =
      area_bytes != 0 ? std::min(uint64_t{base_address} + area_bytes, uint64_t{kFlashEnd}) : uint64_t{kFlashEnd};
  const uint64_t padded = padded_image_size(length);
  if (base_address + padded > end) {
    return format_text("the image of %zu bytes (%llu with padding) does not fit the %s %#x-%#llx (%llu bytes)", length,
                       static_cast<unsigned long long>(padded), area_name, base_address,
                       static_cast<unsigned long long>(end), static_cast<unsigned long long>(end - base_address));
  }
  if (length < 8) return format_text("the image of %zu bytes is too short to hold a vector table", length);
  const uint32_t sp = read_le32(data);
  const uint32_t reset = read_le32(data + 4);
  if (!in_ram(sp) || (sp & 3u) != 0) {
    return format_text("its initial stack pointer %#x is not in RAM: not a firmware image", sp);
  }
  const uint32_t entry = reset & ~1u;
  if ((reset & 1u) == 0 || entry < base_address || entry >= end) {
    return format_text("its reset vector %#x does not point into the %s %#x-%#llx: %s", reset, area_name, base_address,
                       static_cast<unsigned long long>(end),
                       entry < base_address && entry >= 0x08000000u ? "it looks like a boot-loader image"
                                                                    : "it is built for another place in flash");
  }
  return "";
}

}  // namespace updater
