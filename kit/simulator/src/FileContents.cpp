// Whole-file reading and writing over openFile (one file per platform).
#include "kit/FileOpen.h"

namespace kit {

// When the file cannot be opened `content` keeps its old value; after a read error it holds the
// part read so far.
bool readWholeFile(const std::string& path, std::string& content)
{
    std::FILE* f = openFile(path, "rb");
    if (!f) return false;
    content.clear();
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) content.append(buffer, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool writeWholeFile(const std::string& path, const std::string& content)
{
    std::FILE* f = openFile(path, "wb");
    if (!f) return false;
    const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    // Closing flushes buffered data and can fail too, so its result counts; it comes first so that
    // a short write still closes the file.
    return std::fclose(f) == 0 && written;
}

}  // namespace kit
