/*
 * Keeps the path up to its last slash or backslash, separator included.
 */
#include "kit/ProgramFolder.h"

namespace kit {

std::string programFolder(const std::string& argv0)
{
    const size_t slash = argv0.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : argv0.substr(0, slash + 1);
}

}  // namespace kit
