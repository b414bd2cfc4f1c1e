/*
 * Collects the name, size and checksums that identify an image in logs and records. The CRC covers
 * the padded bytes, while size and SHA-256 cover the bytes as given, so the hash can be compared
 * with that of the image file.
 */
#include "updater/image_info.h"

#include <nettle/sha2.h>

#include "updater/crc16.h"
#include "updater/image.h"
#include "updater/text_format.h"

namespace updater {

std::string sha256_hex(const uint8_t* data, size_t length) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, length, data);
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&ctx, sizeof digest, digest);
  std::string hex;
  for (uint8_t b : digest) hex += format_text("%02x", b);
  return hex;
}

ImageInfo describe_image(const std::string& name, const std::vector<uint8_t>& bytes) {
  ImageInfo info;
  info.name = name;
  info.size = bytes.size();
  const std::vector<uint8_t> padded = pad_image(bytes.data(), bytes.size());
  info.crc16 = crc16_modbus(padded.data(), padded.size());
  info.sha256 = sha256_hex(bytes.data(), bytes.size());
  return info;
}

}  // namespace updater
