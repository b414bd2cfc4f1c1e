#pragma once
// Small helpers shared by the build-time generators: their error type, number
// parsing with clear messages, and writing of generated C++ source.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace genutil {

// A failure with a message meant for the person running the build.
struct GenError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses a whole decimal number (or hexadecimal with 0x, or U+XXXX) in
// [minValue, maxValue]; throws GenError naming `what` otherwise.
long parseNumber(const std::string& text, long minValue, long maxValue, const std::string& what);

// True for a C++ identifier (letters, digits, underscore; no leading digit).
bool isIdentifier(const std::string& text);

// True for a C++ namespace path such as "a::b" (or empty).
bool isNamespacePath(const std::string& text);

// Appends `bytes` as a comma-separated list of hexadecimal literals, 16 per line.
void appendByteList(std::string& out, const std::vector<uint8_t>& bytes);

// Writes `content` to `path` through a temporary file, so that a failed run
// leaves no half-written output behind.
void writeFile(const std::string& path, const std::string& content);

// Reads a whole file; throws GenError with the path when it cannot.
std::string readFile(const std::string& path);

// The last component of a path.
std::string baseName(const std::string& path);

// Runs a generator's `run` and turns an exception into one line on standard
// error ("<program>: error: ...") and exit code 1.
int runReportingErrors(const char* program, int (*run)(int, char**), int argc, char** argv);

}  // namespace genutil
