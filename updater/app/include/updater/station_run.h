#pragma once
#include <string>
#include <vector>

#include "updater/edition.h"
#include "updater/flasher_options.h"

namespace updater {

// The production-line station: on each port of the options, wait for a
// unit to appear, update it, wait for it to go away, and again with the
// next unit, appending one JSON line per unit to the records file. Ctrl+C
// ends it; a unit it cuts short is recorded as interrupted (its flash may
// hold part of the image). It then tells how many units passed, failed and
// were interrupted. Returns 0 when none failed, 1 otherwise (2 when the
// records cannot be written).
int run_station(const Edition& edition, const FlasherOptions& options, const std::vector<uint8_t>& image,
                const std::string& image_file);

}  // namespace updater
