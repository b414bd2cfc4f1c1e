/*
 * Probes COM port numbers one by one and later finds an entry again by its path text.
 */
#include "port_table.h"

#include <cctype>
#include <cstdio>

namespace updater {

std::string com_port_path(int number) {
  char path[kMaxPortPathLength + 1];
  // The device prefix is needed from COM10 up and works below it too; 12 gives \\.\com12.
  std::snprintf(path, sizeof path, "\\\\.\\com%d", number);
  return path;
}

std::vector<PortEntry> scan_com_ports(const std::function<bool(const std::string&)>& can_open) {
  std::vector<PortEntry> ports;
  for (int n = 1; n <= kHighestComPort; ++n) {
    std::string path = com_port_path(n);
    if (can_open(path)) ports.push_back({n, path});
  }
  return ports;
}

const PortEntry* find_port(const std::vector<PortEntry>& ports, const std::string& text) {
  auto same = [](const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      // The casts matter: tolower is undefined for a negative char.
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
        return false;
      }
    }
    return true;
  };
  for (const auto& p : ports) {
    // Points into ports, so it lasts only as long as the vector is unchanged.
    if (same(p.path, text)) return &p;
  }
  return nullptr;
}

}  // namespace updater
