/*
 * Builds file names: timestampedName() appends the local date and time to a prefix, and
 * unusedPath() tries stem, stem-2, stem-3 and so on until stat() fails. It creates no file, so the
 * name is not reserved.
 */
#include "kit/hal/ShotNames.h"

#include <sys/stat.h>

namespace kit {

std::string timestampedName(const std::string& prefix, std::time_t when)
{
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return prefix + "-" + stamp;
}

std::string unusedPath(const std::string& stem, const std::string& extension)
{
    struct stat st;
    std::string path = stem + extension;
    for (int n = 2; stat(path.c_str(), &st) == 0; ++n) {
        path = stem + "-" + std::to_string(n) + extension;
    }
    return path;
}

}  // namespace kit
