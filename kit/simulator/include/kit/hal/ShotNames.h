#pragma once
// File names of screenshots and saved frames: named with the date and time,
// never overwriting an existing file.
#include <ctime>
#include <string>

namespace kit {

// "<prefix>-YYYYMMDD-HHMMSS" in local time.
std::string timestampedName(const std::string& prefix, std::time_t when);

// `stem` + `extension`, or stem-2, stem-3 ... + extension when that exists.
std::string unusedPath(const std::string& stem, const std::string& extension);

}  // namespace kit
