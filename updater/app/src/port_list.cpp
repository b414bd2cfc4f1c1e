/*
 * Finds serial ports, sorts them by whether this user can open them, and words the messages about
 * ports that cannot be opened. The list comes from libserialport when it is built in, otherwise
 * from device name patterns. classify_ports passes each path to a probe such as probe_port and
 * keeps the usable and the denied ones; the message functions take that scan to tell the user what
 * is present and what to do.
 */
#include "updater/port_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef QRT9_HAVE_LIBSERIALPORT
#include <libserialport.h>
#else
#include <glob.h>
#endif

namespace updater {

std::vector<PortInfo> enumerate_serial_ports() {
  std::vector<PortInfo> ports;
#ifdef QRT9_HAVE_LIBSERIALPORT
  sp_port** list = nullptr;
  // A failed listing looks the same to the caller as a machine without ports.
  if (sp_list_ports(&list) != SP_OK) return ports;
  // The array ends with a null pointer. Its strings belong to the list, so they are copied before
  // it is freed.
  for (sp_port** p = list; *p; ++p) {
    PortInfo info;
    info.path = sp_get_port_name(*p);
    const char* description = sp_get_port_description(*p);
    if (sp_get_port_transport(*p) == SP_TRANSPORT_USB) {
      const char* product = sp_get_port_usb_product(*p);
      const char* maker = sp_get_port_usb_manufacturer(*p);
      // Both stay 0 when the ids cannot be read, and the text then ends in "[0000:0000]".
      int vid = 0, pid = 0;
      sp_get_port_usb_vid_pid(*p, &vid, &pid);
      std::string text = maker ? std::string(maker) + " " : "";
      text += product ? product : (description ? description : "USB serial");
      char ids[24];
      snprintf(ids, sizeof ids, " [%04x:%04x]", vid & 0xFFFF, pid & 0xFFFF);
      info.description = text + ids;
    } else {
      info.description = description ? description : "";
    }
    ports.push_back(std::move(info));
  }
  sp_free_port_list(list);
#else
  // Without libserialport: USB serial and ACM nodes only.
  for (const char* pattern : {"/dev/ttyUSB*", "/dev/ttyACM*"}) {
    glob_t g{};
    if (glob(pattern, 0, nullptr, &g) == 0) {
      for (size_t i = 0; i < g.gl_pathc; ++i) ports.push_back({g.gl_pathv[i], "USB serial"});
    }
    // Called whether or not the pattern matched, as a failed glob may have allocated too.
    globfree(&g);
  }
#endif
  return ports;
}

PortAccess probe_port(const std::string& path) {
  // The port is really opened, which tells more than its mode bits. O_NOCTTY keeps it from
  // becoming the controlling terminal, and O_NONBLOCK keeps the open from waiting for a carrier
  // signal.
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return PortAccess::Usable;
  }
  // Other failures, a busy port among them, count as unavailable, and classify_ports leaves such a
  // port out of both lists.
  return errno == EACCES || errno == EPERM ? PortAccess::Denied : PortAccess::Unavailable;
}

PortScan classify_ports(const std::vector<PortInfo>& candidates,
                        const std::function<PortAccess(const std::string&)>& probe) {
  PortScan scan;
  std::vector<std::string> seen;
  for (const auto& port : candidates) {
    // The first entry for a path wins and each path is probed once. Ports added by hand after the
    // found ones thus do not replace their descriptions.
    if (port.path.empty() || std::find(seen.begin(), seen.end(), port.path) != seen.end()) continue;
    seen.push_back(port.path);
    switch (probe(port.path)) {
      case PortAccess::Usable: scan.usable.push_back(port); break;
      case PortAccess::Denied: scan.denied.push_back(port); break;
      case PortAccess::Unavailable: break;
    }
  }
  // Plain text order: "/dev/ttyUSB10" comes before "/dev/ttyUSB2".
  auto by_path = [](const PortInfo& a, const PortInfo& b) { return a.path < b.path; };
  std::sort(scan.usable.begin(), scan.usable.end(), by_path);
  std::sort(scan.denied.begin(), scan.denied.end(), by_path);
  return scan;
}

namespace {

const char* const kDialoutHint = "Serial ports belong to the group \"dialout\": add yourself with\n"
                                 "  sudo usermod -aG dialout $USER\n"
                                 "then log out and in again.\n";

}  // namespace

std::string port_permission_hint(const PortScan& scan) {
  if (scan.denied.empty()) return "";
  std::string names;
  for (const auto& p : scan.denied) names += (names.empty() ? "" : ", ") + p.path;
  return "You may not open " + names + ". " + kDialoutHint;
}

std::string port_open_error_text(const std::string& path, int error_number, const PortScan& present) {
  // Callers rely on the shape of these texts: each ends in a newline, and the first ": " parts the
  // heading from the reason, where the dialog splits it.
  const std::string head = "Unable to open serial port " + path + ": ";
  switch (error_number) {
    case EACCES:
    case EPERM: return head + "Permission denied.\n" + kDialoutHint;
    case ENOENT:
    case ENODEV:
    case ENXIO: {
      // Denied ports are listed as well, marked as such, so that a port the user may not open is
      // not taken for a missing one.
      std::string names;
      for (const auto& p : present.usable) names += "\n  " + p.path;
      for (const auto& p : present.denied) names += "\n  " + p.path + " (no permission)";
      if (names.empty()) return head + "No such file. No serial ports are present: is the QRT9 plugged in?\n";
      return head + "No such file. The serial ports present:" + names + "\n";
    }
    case EBUSY: return head + "busy, in use by another program. Close that program and try again.\n";
    case ENOTTY: return head + "not a serial device.\n";
    default:
      return "Unable to open serial port. In use already, or not present: " + path + " (" +
             std::strerror(error_number) + ")\n";
  }
}

}  // namespace updater
