#pragma once
// Opening files by UTF-8 paths on every platform (on Windows the C library's
// narrow functions would read the path in the 8-bit code page and lose
// every character outside it).
#include <cstdio>
#include <string>

namespace kit {

// std::fopen with a UTF-8 path; null on failure.
std::FILE* openFile(const std::string& path, const char* mode);

// The whole file as bytes; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& content);

// Writes `content` as the whole file; false when it cannot be written.
bool writeWholeFile(const std::string& path, const std::string& content);

}  // namespace kit
