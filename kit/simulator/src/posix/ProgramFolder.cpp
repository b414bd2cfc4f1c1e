/*
 * Finds the running program's folder, trailing slash included, through /proc/self/exe or else
 * argv0; a path without a slash gives an empty string.
 */
#include "kit/ProgramFolder.h"

#include <unistd.h>

namespace kit {

std::string programFolder(const std::string& argv0)
{
    std::string path = argv0;
    char link[4096];
    const ssize_t n = readlink("/proc/self/exe", link, sizeof link - 1);
    if (n > 0) path.assign(link, size_t(n));
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace kit
