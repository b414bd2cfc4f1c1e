#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace updater {

// What identifies the image of a run in its records.
struct ImageInfo {
  std::string name;    // the file, or "built-in" with the edition's name
  size_t size = 0;     // bytes as given, before padding
  uint16_t crc16 = 0;  // CRC-16/MODBUS of the padded image: what the instrument reports
  std::string sha256;  // of the bytes as given, 64 lower-case hex digits
};

ImageInfo describe_image(const std::string& name, const std::vector<uint8_t>& bytes);
// SHA-256 of the bytes as 64 lower-case hex digits.
std::string sha256_hex(const uint8_t* data, size_t length);

}  // namespace updater
