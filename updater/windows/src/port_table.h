#pragma once
#include <functional>
#include <string>
#include <vector>

namespace updater {

constexpr int kHighestComPort = 998;
constexpr size_t kMaxPortPathLength = 256;

// One COM port that could be opened at start-up.
struct PortEntry {
  int number;
  std::string path;  // "\\.\comN"
};

// "\\.\com%d" for the port number, at most 256 characters.
std::string com_port_path(int number);
// Ports 1 to 998 in ascending order of number, each kept when `can_open`
// succeeds on its path.
std::vector<PortEntry> scan_com_ports(const std::function<bool(const std::string&)>& can_open);
// The entry whose path is `text`, ignoring case as Windows does; null when
// none is.
const PortEntry* find_port(const std::vector<PortEntry>& ports, const std::string& text);

}  // namespace updater
