#include "sim_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace bootsim {
namespace {

// Base 0 lets the prefix decide: 0x10 is 16, 010 is 8 and 10 is ten. value is written only on
// success.
bool parse_number(const char* text, uint32_t* value) {
  // strtoull would accept -1 and turn it into a huge number, so a leading minus is refused
  // beforehand.
  if (text == nullptr || *text == '\0' || *text == '-') return false;
  // strtoull sets errno on overflow but does not clear it, so an old error would be taken for a
  // new one.
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(text, &end, 0);
  // The end test refuses trailing text such as 12ms; the 64-bit value lets 0x100000000 be refused
  // instead of cut down to 0.
  if (errno != 0 || *end != '\0' || v > 0xFFFFFFFFull) return false;
  *value = static_cast<uint32_t>(v);
  return true;
}

}  // namespace

const char* sim_usage() {
  return "usage: bootloader-sim [options]\n"
         "Simulated boot loader of the QRT9 on a pseudo-terminal. Prints the path of\n"
         "its terminal on the first line of standard output.\n"
         "  --link PATH          also make a symlink to the terminal at PATH\n"
         "  --base ADDR          flash base address (default 0x08000000)\n"
         "  --size BYTES         flash size (default 0x200000)\n"
         "  --boot-delay MS      answer nothing for the first MS milliseconds\n"
         "  --line-rate          receive and send at 921,600 baud 8E1 (11 bits a byte)\n"
         "  --program-ms N       flash programming time of each program request\n"
         "  --stall-ms MS        after the first program request take nothing for MS ms,\n"
         "                       with the line full, so the next request stops mid-frame\n"
         "  --dump FILE          write the programmed flash range to FILE at reset\n"
         "  --exit-after-reset   end shortly after acknowledging a reset\n"
         "  --ignore-reset       never acknowledge a reset (the dump is still written)\n"
         "  --verbose            log every request on standard error\n"
         "faults, on the 1st, (N+1)th, (2N+1)th ... reply:\n"
         "  --drop-every N       send no reply\n"
         "  --corrupt-every N    send the reply with a wrong frame CRC\n"
         "  --split-every N      send the reply in two bursts 30 ms apart\n"
         "  --short-verify N     answer the first N verify requests with 7 bytes\n"
         "  --wrong-crc          report a wrong CRC of the flash\n"
         "  --help, --version    this text, the program's version\n";
}

bool parse_sim_options(int argc, char** argv, SimOptions* o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    auto number = [&](uint32_t* value) {
      if (!parse_number(next, value)) {
        *error = std::string("option ") + arg + " needs a number";
        return false;
      }
      ++i;
      return true;
    };
    auto text = [&](std::string* value) {
      if (next == nullptr || *next == '\0') {
        *error = std::string("option ") + arg + " needs a path";
        return false;
      }
      *value = next;
      ++i;
      return true;
    };
    uint32_t n = 0;
    bool ok = true;
    if (!std::strcmp(arg, "--link")) ok = text(&o->link_path);
    else if (!std::strcmp(arg, "--base")) ok = number(&o->device.flash_base);
    else if (!std::strcmp(arg, "--size")) ok = number(&o->device.flash_size);
    else if (!std::strcmp(arg, "--boot-delay")) ok = number(&o->boot_delay_ms);
    else if (!std::strcmp(arg, "--line-rate")) o->line_rate = true;
    else if (!std::strcmp(arg, "--program-ms")) ok = number(&o->program_ms);
    else if (!std::strcmp(arg, "--stall-ms")) ok = number(&o->stall_ms);
    else if (!std::strcmp(arg, "--dump")) ok = text(&o->dump_path);
    else if (!std::strcmp(arg, "--exit-after-reset")) o->exit_after_reset = true;
    else if (!std::strcmp(arg, "--ignore-reset")) o->ignore_reset = true;
    else if (!std::strcmp(arg, "--verbose")) o->verbose = true;
    else if (!std::strcmp(arg, "--drop-every")) {
      ok = number(&n);
      o->device.drop_every = n;
    } else if (!std::strcmp(arg, "--corrupt-every")) {
      ok = number(&n);
      o->device.corrupt_every = n;
    } else if (!std::strcmp(arg, "--split-every")) {
      ok = number(&n);
      o->device.split_every = n;
    } else if (!std::strcmp(arg, "--short-verify")) {
      ok = number(&n);
      o->device.short_verify = n;
    } else if (!std::strcmp(arg, "--wrong-crc")) o->device.wrong_crc = true;
    else if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) o->help = true;
    else if (!std::strcmp(arg, "--version")) o->version = true;
    else {
      *error = std::string("unknown option ") + arg;
      return false;
    }
    if (!ok) return false;
  }
  if (o->device.flash_size == 0 || o->device.flash_size > 0x4000000) {
    *error = "--size must be between 1 byte and 64 MiB";
    return false;
  }
  if (uint64_t{o->device.flash_base} + o->device.flash_size > 0x100000000ull) {
    *error = "the flash must end below 4 GiB";
    return false;
  }
  return true;
}

}  // namespace bootsim
