#pragma once
#include <cstdint>

namespace updater {

// The serial line as the protocol sees it. Each platform supplies one.
class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Sends the bytes and returns once all of them went out, however long the
  // device takes to accept them; fewer only when the port has gone away.
  virtual int write(const uint8_t* data, int length) = 0;
  // Returns what arrives within the total read timeout (100 ms) of the call,
  // and returns earlier once the interval timeout (20 ms) passes after a byte
  // without another byte; at most `capacity` bytes. Failures read as 0 bytes.
  virtual int read(uint8_t* buffer, int capacity) = 0;
  // Discards everything waiting in the transmit and receive queues.
  virtual void purge() = 0;
  // Waits until everything written has gone out.
  virtual void flush() = 0;
};

}  // namespace updater
