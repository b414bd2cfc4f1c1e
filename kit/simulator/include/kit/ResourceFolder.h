#pragma once
// Where a program finds its resources at run time: relative to the program
// itself, never through the build tree, so that a program copied or unpacked
// anywhere finds what was installed beside it.
#include <string>
#include <vector>

namespace kit {

// The first of `candidates` (folders relative to `programFolder`, '/'
// separated, e.g. "resources" or "../share/NAME") that holds the file
// `marker`, as a path ending in a separator; empty when none does.
// `lookedIn` receives every folder tried, in order, without "..".
std::string findResourceFolder(const std::string& programFolder, const std::vector<std::string>& candidates,
                               const std::string& marker, std::vector<std::string>& lookedIn);

// `path` with "." and "name/.." steps taken out ('/' or '\' separated); the
// separators stay as they are.
std::string collapsePath(const std::string& path);

}  // namespace kit
