#pragma once
#include <cstddef>
#include <cstdint>

namespace updater {

// What tells the two editions of the update tool apart: texts, the flash
// base address and the image they carry. Each edition's main() fills one.
struct Edition {
  const char* program;  // "stage0-flasher" or "app-flasher"
  const char* caption;
  const char* button;
  uint32_t base_address;
  uint32_t area_bytes;    // the flash area the image must fit; 0: up to the end of flash
  const char* area_name;  // "boot-loader area" or "application area"
  bool demo_image;        // the build carries a generated stand-in, not a release image
  const uint8_t* image;
  size_t image_length;
  const char* version;
};

// Runs the tool: the dialog, or the command-line mode with --port.
int flasher_main(const Edition& edition, int argc, char** argv);

}  // namespace updater
