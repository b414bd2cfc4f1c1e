// demo-firmware: writes a small, valid-looking Cortex-M flash image for a
// base address: a vector table (initial stack pointer in RAM, reset and
// fault vectors into the image with the Thumb bit set), a reset handler
// that loops on itself, and deterministic filler up to the requested size.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kStackTop = 0x20020000;  // top of 128 KiB of SRAM
constexpr size_t kVectors = 48;
constexpr size_t kCodeOffset = kVectors * 4;

void put32(std::vector<uint8_t>& image, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) image[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

bool parse(const char* text, uint32_t* value) {
  if (!text || !*text || *text == '-') return false;
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(text, &end, 0);
  if (errno || *end || v > 0xFFFFFFFFull) return false;
  *value = static_cast<uint32_t>(v);
  return true;
}

int usage() {
  std::fputs("usage: demo-firmware --base ADDR --size BYTES --out FILE\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t base = 0, size = 0;
  bool have_base = false, have_size = false;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!std::strcmp(argv[i], "--base")) {
      have_base = parse(next, &base);
      ++i;
    } else if (!std::strcmp(argv[i], "--size")) {
      have_size = parse(next, &size);
      ++i;
    } else if (!std::strcmp(argv[i], "--out") && next) {
      out = next;
      ++i;
    } else {
      return usage();
    }
  }
  if (!have_base || !have_size || out.empty() || size < kCodeOffset + 64) return usage();

  std::vector<uint8_t> image(size);
  const uint32_t handler = base + static_cast<uint32_t>(kCodeOffset);
  put32(image, 0, kStackTop);
  for (size_t v = 1; v < kVectors; ++v) {
    bool reserved = (v >= 7 && v <= 10) || v == 13;
    put32(image, v * 4, reserved ? 0 : (handler | 1u));
  }
  // Reset handler: b . (a branch to itself).
  image[kCodeOffset] = 0xFE;
  image[kCodeOffset + 1] = 0xE7;
  const char marker[] = "QRT9 demo firmware image: not an instrument build";
  std::memcpy(image.data() + kCodeOffset + 4, marker, sizeof marker);
  uint32_t x = 0x9E3779B9u ^ base;
  for (size_t i = kCodeOffset + 4 + sizeof marker; i < image.size(); ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    image[i] = static_cast<uint8_t>(x);
  }
  FILE* f = std::fopen(out.c_str(), "wb");
  if (!f || std::fwrite(image.data(), 1, image.size(), f) != image.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "demo-firmware: cannot write %s: %s\n", out.c_str(), std::strerror(errno));
    return 1;
  }
  return 0;
}
