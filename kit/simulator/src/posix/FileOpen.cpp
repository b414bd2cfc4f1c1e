/*
 * Opens a file by passing the path's bytes to fopen unchanged.
 */
#include "kit/FileOpen.h"

namespace kit {

std::FILE* openFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

}  // namespace kit
