/*
 * Finds the folder that holds a known marker file among candidate folders given relative to the
 * program's folder. Each candidate is joined to that folder, shortened by collapsePath and probed
 * by opening the marker for reading. collapsePath works on the text alone and does not ask the
 * file system, so symbolic links are not followed.
 */
#include "kit/ResourceFolder.h"

#include "kit/FileOpen.h"

namespace kit {

namespace {
bool isSeparator(char c) { return c == '/' || c == '\\'; }
}  // namespace

std::string collapsePath(const std::string& path)
{
    // Steps with the separator that follows each; a leading separator (or
    // drive) is kept as the first, unremovable step.
    std::vector<std::string> steps;
    size_t start = 0;
    std::string root;
    while (start < path.size() && isSeparator(path[start])) root += path[start++];
    while (start < path.size()) {
        size_t end = start;
        while (end < path.size() && !isSeparator(path[end])) ++end;
        std::string step = path.substr(start, end - start);
        const std::string separator = end < path.size() ? std::string(1, path[end]) : std::string();
        if (step == ".") {
        } else if (step == "..") {
            const bool above = steps.empty() ? root.empty() : steps.back().compare(0, 2, "..") == 0;
            // A step with a colon counts as a drive, so "C:/.." stays "C:/", while "a/b/../c"
            // loses "b/" and gives "a/c".
            const bool atDrive = !steps.empty() && steps.back().find(':') != std::string::npos;
            if (above) {
                steps.push_back(step + separator);  // a relative path may start above its folder
            } else if (!steps.empty() && !atDrive) {
                steps.pop_back();
            }  // never above the root or a drive
        } else if (!step.empty()) {
            steps.push_back(step + separator);
        }
        start = end < path.size() ? end + 1 : end;
    }
    std::string out = root;
    for (const std::string& s : steps) out += s;
    return out;
}

std::string findResourceFolder(const std::string& programFolder, const std::vector<std::string>& candidates,
                               const std::string& marker, std::vector<std::string>& lookedIn)
{
    lookedIn.clear();
    std::string base = programFolder;
    if (!base.empty() && !isSeparator(base.back())) base += '/';
    for (const std::string& candidate : candidates) {
        std::string folder = collapsePath(base + candidate);
        // An empty folder here means the current one; a slash added to it would name the root
        // instead.
        if (!folder.empty() && !isSeparator(folder.back())) folder += '/';
        // Noted before the probe, so that the list also holds the folder that matched.
        lookedIn.push_back(folder);
        if (std::FILE* f = openFile(folder + marker, "rb")) {
            std::fclose(f);
            return folder;
        }
    }
    return std::string();
}

}  // namespace kit
