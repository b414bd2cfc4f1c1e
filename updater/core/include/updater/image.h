#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace updater {

// The image length rounded up to whole 16,384-byte chunks:
// ((length - 1) / 16384 + 1) * 16384. An empty image has no padded size (0).
size_t padded_image_size(size_t length);
// True when the padded image fits an area of `area_bytes` from the base
// address on (0: no area limit besides the end of the 32-bit address space).
bool image_fits_area(size_t length, uint32_t base_address, uint32_t area_bytes);
// A copy of the image padded with zero bytes to its padded size.
std::vector<uint8_t> pad_image(const uint8_t* data, size_t length);

}  // namespace updater

namespace updater {
struct FlashJob;
// Puts the image, padded, into the job together with its flash base address.
// Returns false (and leaves the job alone) for an empty image.
bool load_image(FlashJob& job, const uint8_t* data, size_t length, uint32_t base_address);
}  // namespace updater
