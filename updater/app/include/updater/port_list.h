#pragma once
#include <functional>
#include <string>
#include <vector>

namespace updater {

struct PortInfo {
  std::string path;
  std::string description;  // USB product or driver, for people
};

enum class PortAccess { Usable, Denied, Unavailable };

struct PortScan {
  std::vector<PortInfo> usable;  // sorted by path text
  std::vector<PortInfo> denied;  // present, but the user may not open them
};

// The serial devices of the system: USB serial and ACM devices, and legacy
// UART nodes only when a real UART is behind them.
std::vector<PortInfo> enumerate_serial_ports();
// Tries to open the path for reading and writing and closes it again.
PortAccess probe_port(const std::string& path);
// Sorts the candidates into usable and denied ones (dropping those in use
// or gone), without duplicates, each list sorted by path text.
PortScan classify_ports(const std::vector<PortInfo>& candidates,
                        const std::function<PortAccess(const std::string&)>& probe);
// How to get at the denied ports; empty when there are none.
std::string port_permission_hint(const PortScan& scan);
// Why `path` could not be opened, for people: the cause that the system
// error number names and what to do about it. `present` lists the ports
// there are (told when the path names none). The old catch-all text stays
// for causes that say nothing more.
std::string port_open_error_text(const std::string& path, int error_number, const PortScan& present);

}  // namespace updater
