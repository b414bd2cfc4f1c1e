#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "updater/serial_port.h"

struct termios;

namespace updater {

// The line settings that configure_port writes, made from the current ones:
// everything it does not name stays. False for a baud rate without a speed.
bool line_settings(const termios& current, uint32_t baud_rate, termios* out);

// Sets the line of an open terminal: the baud rate, 8 data bits, even parity,
// one stop bit, raw binary, no parity check on input, no hardware or software
// flow control, DTR and RTS inactive. Writes "Could not get Port State\n" to
// standard error and returns -1 when the settings cannot be read.
int configure_port(int fd, uint32_t baud_rate);

// A serial device on Linux. A write returns once the whole frame has gone
// out, however long the device takes to accept it, or when the device has
// gone away. Reads time out as the protocol expects: within
// the total timeout of the call, earlier once the interval passes after a
// byte without another. When the device node goes away (the instrument is
// power-cycled, a USB adapter is pulled) the port keeps answering as an
// empty line and reopens the same path once it is back.
class PosixSerialPort : public SerialPort {
 public:
  using LogFn = std::function<void(const std::string&)>;

  explicit PosixSerialPort(std::string path, LogFn log = {});
  ~PosixSerialPort() override;
  PosixSerialPort(const PosixSerialPort&) = delete;
  PosixSerialPort& operator=(const PosixSerialPort&) = delete;

  // Opens the path for reading and writing, exclusively, without making it
  // the controlling terminal, and configures the line. On failure returns
  // false with the reason in `error`.
  bool open(std::string* error = nullptr);
  void close();
  bool is_open() const { return fd_ >= 0; }
  bool is_lost() const { return lost_; }
  const std::string& path() const { return path_; }
  // The system error number of the last failed open (0: none).
  int last_error() const { return last_error_; }
  // Asked while a write waits for the device: true makes it give up (the
  // user interrupted the run, or it timed out). Empty: writes wait as long
  // as it takes.
  void set_cancel(std::function<bool()> cancel) { cancel_ = std::move(cancel); }
  // Off: a lost port stays lost until reopen() (the caller decides what a
  // returning device means); on (the default): reads and writes reopen it.
  void set_auto_reopen(bool on) { auto_reopen_ = on; }
  // Reopens a lost port when its path is back; true when it is open again.
  bool reopen() { return try_reopen(); }
  // The read timeouts; configure_port's interval is the first.
  void set_read_timeouts(uint32_t interval_ms, uint32_t total_ms);

  int write(const uint8_t* data, int length) override;
  int read(uint8_t* buffer, int capacity) override;
  void purge() override;
  void flush() override;

 private:
  bool open_fd(std::string* error);
  void mark_lost();
  bool try_reopen();
  bool cancelled() const;

  std::string path_;
  LogFn log_;
  int fd_ = -1;
  bool lost_ = false;
  int last_error_ = 0;
  uint32_t interval_ms_ = 20;
  uint32_t total_ms_ = 100;
  std::function<bool()> cancel_;
  bool auto_reopen_ = true;
};

}  // namespace updater
