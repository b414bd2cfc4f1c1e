/*
 * Pads an image to whole chunks and checks that it fits the flash, so every program request can
 * carry a full chunk.
 */
#include "updater/image.h"

#include <algorithm>

#include "updater/flash_job.h"

namespace updater {

size_t padded_image_size(size_t length) {
  if (length == 0) return 0;
  const size_t chunk = static_cast<size_t>(kChunkLength);
  // 16384 bytes stay one chunk (16383 / 16384 + 1), while 16385 bytes become two, or 32768.
  return ((length - 1) / chunk + 1) * chunk;
}

bool image_fits_area(size_t length, uint32_t base_address, uint32_t area_bytes) {
  const uint64_t padded = padded_image_size(length);
  if (area_bytes != 0 && padded > area_bytes) return false;
  // Summed in 64 bits, so a chunk at 0xFFFFC000 ends exactly at the limit and still passes.
  return uint64_t{base_address} + padded <= 0x100000000ull;
}

std::vector<uint8_t> pad_image(const uint8_t* data, size_t length) {
  std::vector<uint8_t> image(padded_image_size(length), 0);
  std::copy(data, data + length, image.begin());
  return image;
}

}  // namespace updater

namespace updater {

bool load_image(FlashJob& job, const uint8_t* data, size_t length, uint32_t base_address) {
  if (length == 0) return false;
  job.image = pad_image(data, length);
  job.image_size = static_cast<int32_t>(job.image.size());
  job.base_address = base_address;
  return true;
}

}  // namespace updater
