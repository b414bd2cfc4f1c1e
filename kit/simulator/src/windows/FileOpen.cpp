#include "kit/FileOpen.h"

#include "kit/Utf16.h"

namespace kit {

// The narrow fopen would read the path in the 8-bit code page.
std::FILE* openFile(const std::string& path, const char* mode)
{
    return _wfopen(toUtf16(path).c_str(), toUtf16(mode).c_str());
}

}  // namespace kit
