// Arbitrary images through the update tool's image check, for the two
// editions' areas and for arbitrary ones. Input: one byte that picks the
// area, eight bytes of an arbitrary base and size, the rest is the image.
// An image that passes is not empty, fits its area and the flash once
// padded, and holds a vector table of a program for that area; loaded into
// a job it is the image padded with zero bytes.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "updater/flash_job.h"
#include "updater/image.h"
#include "updater/image_check.h"

namespace {

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 9) return 0;
    uint32_t base = 0, area = 0;
    switch (data[0] % 4) {
    case 0: base = 0x08000000u, area = 0x8000u; break;  // the boot-loader edition
    case 1: base = 0x08008000u, area = 0; break;        // the application edition
    case 2: base = 0x08000000u + (le32(data + 1) & 0x1FFFFFu), area = le32(data + 5) & 0x3FFFFFu; break;
    default: base = le32(data + 1), area = le32(data + 5); break;
    }
    const uint8_t* image = data + 9;
    const size_t length = size - 9;
    const std::string problem = updater::image_problem(image, length, base, area, "area");
    if (!problem.empty()) {
        FUZZ_CHECK(problem.find('\n') == std::string::npos);
        return 0;
    }
    FUZZ_CHECK(length >= 8);
    const uint64_t padded = updater::padded_image_size(length);
    FUZZ_CHECK(padded >= length && padded % updater::kChunkLength == 0);
    const uint64_t end = area != 0 ? uint64_t{base} + area : uint64_t{updater::kFlashEnd};
    FUZZ_CHECK(base + padded <= end);
    FUZZ_CHECK(base + padded <= updater::kFlashEnd);
    FUZZ_CHECK(updater::image_fits_area(length, base, area));
    const uint32_t reset = le32(image + 4);
    FUZZ_CHECK((reset & 1u) != 0 && (reset & ~1u) >= base && (reset & ~1u) < end);

    updater::FlashJob job;
    FUZZ_CHECK(updater::load_image(job, image, length, base));
    FUZZ_CHECK(uint64_t(job.image_size) == padded && job.image.size() == padded);
    FUZZ_CHECK(std::memcmp(job.image.data(), image, length) == 0);
    for (size_t i = length; i < padded; ++i) FUZZ_CHECK(job.image[i] == 0);
    return 0;
}
