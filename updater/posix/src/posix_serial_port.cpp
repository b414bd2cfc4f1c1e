/*
 * Drives a terminal device through a non-blocking descriptor and measures its own timeouts against
 * the monotonic clock. open, or try_reopen after a loss, goes through open_fd, which locks the
 * device and sets its line before any byte moves. When write or read finds the device gone,
 * mark_lost closes the descriptor and sets lost_; with auto-reopen on, the next call tries the
 * path again. fd_ is -1 while nothing is open, and write, read, purge and flush check that first.
 */
#include "updater/posix_serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "updater/text_format.h"

namespace updater {
namespace {

int64_t monotonic_us() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// nanosleep stores the unslept time back in ts, so a signal only makes the loop carry on with the
// rest. A deadline already passed gives us <= 0 and returns at once.
void sleep_us(int64_t us) {
  if (us <= 0) return;
  timespec ts{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

// Waits for `events` on fd for at most `us` microseconds; returns revents,
// 0 on timeout.
short wait_for(int fd, short events, int64_t us) {
  pollfd p{fd, events, 0};
  timespec ts{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000};
  int r = ppoll(&p, 1, &ts, nullptr);
  // A signal or a failed ppoll also yields 0, so a caller must check its own deadline or cancel
  // condition again instead of counting 0 as time passed.
  if (r <= 0) return 0;
  return p.revents;
}

bool speed_of(uint32_t baud_rate, speed_t* speed) {
  static const struct {
    uint32_t baud;
    speed_t speed;
  } kSpeeds[] = {{9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
                 {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600}};
  for (const auto& s : kSpeeds) {
    if (s.baud == baud_rate) {
      *speed = s.speed;
      return true;
    }
  }
  return false;
}

}  // namespace

bool line_settings(const termios& current, uint32_t baud_rate, termios* out) {
  speed_t speed = B921600;
  if (!speed_of(baud_rate, &speed)) return false;
  termios tio = current;
  cfsetispeed(&tio, speed);
  cfsetospeed(&tio, speed);
  // Raw binary: no parity check, no translation, no flow control.
  tio.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK);
  tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  tio.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // 8 data bits, even parity, one stop bit, no hardware flow control.
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARODD | CSTOPB | CRTSCTS);
  tio.c_cflag |= CS8 | PARENB | CREAD | CLOCAL;
  // With VMIN and VTIME both 0 the driver never waits for bytes; PosixSerialPort::read polls
  // first, and so can take an empty read after POLLIN as end of file.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  *out = tio;
  return true;
}

int configure_port(int fd, uint32_t baud_rate) {
  termios current{};
  if (tcgetattr(fd, &current) != 0) {
    std::fputs("Could not get Port State\n", stderr);
    return -1;
  }
  termios tio{};
  if (!line_settings(current, baud_rate, &tio)) {
    std::fprintf(stderr, "Unsupported baud rate %u\n", baud_rate);
    return -1;
  }
  tcsetattr(fd, TCSANOW, &tio);
  // DTR and RTS stay inactive (a pseudo-terminal has no such lines).
  int lines = TIOCM_DTR | TIOCM_RTS;
  ioctl(fd, TIOCMBIC, &lines);
  return 0;
}

PosixSerialPort::PosixSerialPort(std::string path, LogFn log) : path_(std::move(path)), log_(std::move(log)) {}

PosixSerialPort::~PosixSerialPort() { close(); }

void PosixSerialPort::set_read_timeouts(uint32_t interval_ms, uint32_t total_ms) {
  interval_ms_ = interval_ms;
  total_ms_ = total_ms;
}

bool PosixSerialPort::open(std::string* error) {
  // The old descriptor must go first: its lock would make a second open of the same path fail as
  // in use.
  close();
  lost_ = false;
  return open_fd(error);
}

bool PosixSerialPort::open_fd(std::string* error) {
  int fd = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    last_error_ = errno;
    if (error) *error = std::strerror(errno);
    return false;
  }
  if (!isatty(fd)) {
    last_error_ = ENOTTY;
    ::close(fd);
    if (error) *error = "not a serial device";
    return false;
  }
  // Exclusive: other programs that honour either lock stay out.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || ioctl(fd, TIOCEXCL) != 0) {
    last_error_ = EBUSY;
    if (error) *error = "in use by another program";
    ::close(fd);
    return false;
  }
  fd_ = fd;
  configure_port(fd_, 921600);
  return true;
}

void PosixSerialPort::close() {
  if (fd_ < 0) return;
  // Exclusive mode belongs to the terminal rather than the descriptor, so it is lifted while the
  // descriptor is still valid.
  ioctl(fd_, TIOCNXCL);
  ::close(fd_);
  fd_ = -1;
}

void PosixSerialPort::mark_lost() {
  close();
  if (!lost_ && log_) log_(format_text("Serial port %s went away; waiting for it to return\n", path_.c_str()));
  lost_ = true;
}

bool PosixSerialPort::try_reopen() {
  if (!lost_) return false;
  // While the path is missing this returns before open_fd, so last_error_ keeps its earlier value.
  if (::access(path_.c_str(), F_OK) != 0) return false;
  if (!open_fd(nullptr)) return false;
  lost_ = false;
  if (log_) log_(format_text("Serial port %s is back; reopened\n", path_.c_str()));
  return true;
}

int PosixSerialPort::write(const uint8_t* data, int length) {
  if (fd_ < 0 && !(auto_reopen_ && try_reopen())) return 0;
  int sent = 0;
  while (sent < length) {
    ssize_t n = ::write(fd_, data + sent, static_cast<size_t>(length - sent));
    if (n > 0) {
      sent += static_cast<int>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) {
      if (cancelled()) break;
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The device takes nothing for now (its buffer is full while it
      // programs its flash): wait as long as it takes, so that a frame goes
      // out whole or not at all. Only a port that has gone away, or a run
      // that was cancelled, ends the wait.
      if (cancelled()) break;
      // Waiting in slices of 100 ms lets the loop ask cancelled() about ten times a second.
      short ev = wait_for(fd_, POLLOUT, 100000);
      if (ev & POLLOUT) continue;
      if (ev & (POLLERR | POLLHUP | POLLNVAL)) {
        mark_lost();
        break;
      }
      continue;
    }
    // Any other error, or a write that returns 0, counts as a lost device; the caller sees a count
    // below length.
    mark_lost();
    break;
  }
  return sent;
}

int PosixSerialPort::read(uint8_t* buffer, int capacity) {
  const int64_t start = monotonic_us();
  const int64_t total_end = start + int64_t{total_ms_} * 1000;
  if (fd_ < 0 && !(auto_reopen_ && try_reopen())) {
    // Sleeps out the total timeout, so a caller that polls a missing device keeps its normal pace
    // instead of spinning.
    sleep_us(total_end - monotonic_us());
    return 0;
  }
  int got = 0;
  int64_t last_byte = 0;
  while (got < capacity) {
    int64_t now = monotonic_us();
    int64_t until = total_end;
    // With 20 ms and 100 ms, a byte at 30 ms ends the read at 50 ms unless another follows, and
    // one at 95 ms ends it at 100 ms.
    if (got > 0) until = std::min(until, last_byte + int64_t{interval_ms_} * 1000);
    if (until <= now) break;
    short ev = wait_for(fd_, POLLIN, until - now);
    if (ev == 0) continue;
    // POLLIN is tested before hang-up, so bytes that arrived before the device went away are still
    // read.
    if (ev & POLLIN) {
      ssize_t n = ::read(fd_, buffer + got, static_cast<size_t>(capacity - got));
      if (n > 0) {
        got += static_cast<int>(n);
        last_byte = monotonic_us();
        continue;
      }
      if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    }
    // Hang-up, error, or end of file: the device is gone.
    mark_lost();
    sleep_us(total_end - monotonic_us());
    break;
  }
  return got;
}

bool PosixSerialPort::cancelled() const { return cancel_ && cancel_(); }

void PosixSerialPort::purge() {
  if (fd_ >= 0) tcflush(fd_, TCIOFLUSH);
}

void PosixSerialPort::flush() {
  if (fd_ >= 0) tcdrain(fd_);
}

}  // namespace updater
