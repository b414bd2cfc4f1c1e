#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "updater/serial_port.h"

namespace updater {

// The line settings of the update protocol, made from the current ones:
// everything not named here keeps its value.
void apply_line_settings(DCB& dcb, uint32_t baud_rate);
// Reads return within 100 ms, earlier once `interval_ms` pass after a byte;
// writes return when the whole frame has gone out.
void apply_timeouts(COMMTIMEOUTS& timeouts, uint32_t interval_ms);

// Reads the port's settings and timeouts, changes them as above, writes them
// back (unchecked) and clears the event mask. Returns -1, with "Could not get
// Port State" or "Could not read comm timeouts" on standard error and
// nothing changed, when the current ones cannot be read.
int configure_port(HANDLE handle, uint32_t baud_rate, uint32_t interval_ms);

// A COM port opened as a file.
class Win32SerialPort : public SerialPort {
 public:
  Win32SerialPort() = default;
  ~Win32SerialPort() override;
  Win32SerialPort(const Win32SerialPort&) = delete;
  Win32SerialPort& operator=(const Win32SerialPort&) = delete;

  // Opens an existing port for reading and writing, not shared. False on
  // failure, with the system's last-error code left for the caller.
  bool open(const std::string& path);
  void close();
  bool is_open() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE handle() const { return handle_; }

  int write(const uint8_t* data, int length) override;
  int read(uint8_t* buffer, int capacity) override;
  void purge() override;
  void flush() override;

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace updater
