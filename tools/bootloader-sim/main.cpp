// bootloader-sim: answers the update protocol on a pseudo-terminal as the
// instrument's boot loader does.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bootloader_model.h"
#include "qrt9_version.h"
#include "sim_options.h"

namespace {

// Set by the signal handler and polled by the main loop and the sleeps, which then end early;
// sig_atomic_t is a type a handler may write.
volatile sig_atomic_t g_stop = 0;

void on_signal(int) { g_stop = 1; }

// The monotonic clock does not jump when the system time is set, so deadlines and silence measured
// with it stay right.
int64_t now_us() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// A signal can cut nanosleep short, so the time left is worked out anew on each pass. 2,500,000 us
// left becomes 2 s and 500,000,000 ns.
void sleep_until_us(int64_t when) {
  for (;;) {
    int64_t left = when - now_us();
    if (left <= 0 || g_stop) return;
    timespec ts{static_cast<time_t>(left / 1000000), static_cast<long>(left % 1000000) * 1000};
    nanosleep(&ts, nullptr);
  }
}

// Wire time of n bytes at 921,600 baud, 11 bits a byte (start, 8 data,
// parity, stop).
int64_t wire_us(size_t n) { return static_cast<int64_t>(n) * 11 * 1000000 / 921600; }

// The terminal may accept only part of the data. EAGAIN waits up to 100 ms for room and tries
// again, EINTR tries again at once, and other results count as failure.
bool write_all(int fd, const uint8_t* data, size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, data, length);
    if (n > 0) {
      data += n;
      length -= static_cast<size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 100);
    } else if (!(n < 0 && errno == EINTR)) {
      return false;
    }
  }
  return true;
}

bool write_dump(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the condition so that the file is closed even after a short write; it
  // also flushes, so a full disk may show only here.
  return std::fclose(f) == 0 && ok;
}

// Keeps a reference to the options, which must outlive it, and leaves closing both descriptors to
// main.
class Simulator {
 public:
  Simulator(const bootsim::SimOptions& options, int master, int slave)
      : options_(options), master_(master), slave_(slave), model_(options.device) {}

  // A single thread does everything: while it sleeps for line rate, programming time or a stall,
  // nothing is read and the sender feels it. Returns 1 when reading or sending fails and 0 on a
  // stop signal or the planned exit.
  int run() {
    const int64_t start = now_us();
    const int64_t awake_at = start + int64_t{options_.boot_delay_ms} * 1000;
    int64_t last_rx = start;
    int64_t wire_free = start;
    int64_t exit_at = 0;
    std::vector<uint8_t> buffer(65536);
    // At line rate bytes are taken in small pieces, so that the sender is
    // held back as by a real line.
    const size_t piece = options_.line_rate ? 256 : buffer.size();
    while (!g_stop) {
      if (exit_at != 0 && now_us() >= exit_at) break;
      pollfd p{master_, POLLIN, 0};
      // The 10 ms limit lets the loop notice the exit time, a stop signal and a silent line even
      // when no bytes come.
      int r = poll(&p, 1, 10);
      int64_t now = now_us();
      if (r > 0 && (p.revents & POLLIN)) {
        ssize_t n = ::read(master_, buffer.data(), piece);
        if (n <= 0) {
          // These errors pass and are tried again; EIO is what Linux reports on the master while
          // nobody has the other end open.
          if (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) {
            std::fprintf(stderr, "bootloader-sim: reading the terminal failed: %s\n", std::strerror(errno));
            return 1;
          }
          continue;
        }
        last_rx = now;
        // Filler written by fill_line is taken off the front of what was read: with 100 bytes of
        // it left, a read of 256 passes on 156.
        size_t skip = std::min(filler_left_, static_cast<size_t>(n));
        filler_left_ -= skip;
        if (skip == static_cast<size_t>(n)) continue;
        // Bytes that come during boot are read and thrown away, so they are not answered late once
        // the delay is over.
        if (now < awake_at) {
          if (options_.verbose) std::fprintf(stderr, "bootloader-sim: still booting, %zd bytes ignored\n", n);
          continue;
        }
        if (options_.line_rate) {
          // Pieces follow each other on the simulated wire: each starts when the last one ended,
          // or now if the line was idle. 256 bytes take 3055 us.
          wire_free = std::max(wire_free, now) + wire_us(static_cast<size_t>(n));
          sleep_until_us(wire_free);
          // Counts silence from the end of the sleep; otherwise the simulated wire time would look
          // like a pause in the request.
          last_rx = now_us();
        }
        auto replies = model_.receive(buffer.data() + skip, static_cast<size_t>(n) - skip);
        flush_log();
        for (const auto& reply : replies) {
          const bool stall = reply.kind == bootsim::RequestKind::Program && options_.stall_ms > 0 && !stalled_;
          // The line is filled before the reply goes out, because the reply is what prompts the
          // next request, and that one must find little room.
          if (stall) fill_line();
          // An ignored reset still writes the dump but skips the reply and the timed exit.
          const bool ignored = reply.kind == bootsim::RequestKind::Reset && options_.ignore_reset;
          if (ignored) {
            on_reset();
            continue;
          }
          if (!send(reply)) return 1;
          if (stall) {
            stalled_ = true;
            sleep_until_us(now_us() + int64_t{options_.stall_ms} * 1000);
            last_rx = now_us();
          }
          if (reply.kind == bootsim::RequestKind::Reset) {
            on_reset();
            // The loop runs on for 300 ms, still answering requests; a repeated reset does not
            // move the exit time.
            if (options_.exit_after_reset && exit_at == 0) exit_at = now_us() + 300000;
          }
        }
      } else if (model_.has_partial_request() && now - last_rx > 50000) {
        // After more than 50 ms without new bytes the partial request is dropped, so that a
        // repeated one starts from an empty buffer.
        model_.line_idle();
        flush_log();
      }
    }
    return 0;
  }

 private:
  bool send(const bootsim::Reply& reply) {
    if (reply.kind == bootsim::RequestKind::Program && options_.program_ms > 0) {
      sleep_until_us(now_us() + int64_t{options_.program_ms} * 1000);
    }
    const uint8_t* data = reply.bytes.data();
    size_t n = reply.bytes.size();
    // A 15-byte reply is split into 7 and 8 bytes.
    size_t first = reply.split ? n / 2 : n;
    // The wire time passes before the write, so the bytes turn up when the last of them would have
    // arrived.
    if (options_.line_rate) sleep_until_us(now_us() + wire_us(first));
    if (!write_all(master_, data, first)) return false;
    if (reply.split) {
      sleep_until_us(now_us() + 30000);
      if (options_.line_rate) sleep_until_us(now_us() + wire_us(n - first));
      if (!write_all(master_, data + first, n - first)) return false;
    }
    return true;
  }

  // Fills the line towards the simulator from its own end of the terminal,
  // so that little room is left for the next request; the filler is skipped
  // when it is read.
  void fill_line() {
    std::vector<uint8_t> filler(12288, 0x55);
    int flags = fcntl(slave_, F_GETFL);
    // Without O_NONBLOCK a write larger than the free room would block, and this same thread is
    // the one that reads the other end. The old flags are put back afterwards.
    fcntl(slave_, F_SETFL, flags | O_NONBLOCK);
    ssize_t n = ::write(slave_, filler.data(), filler.size());
    fcntl(slave_, F_SETFL, flags);
    // Only the bytes the terminal accepted are to be skipped later, not the full 12288.
    filler_left_ = n > 0 ? static_cast<size_t>(n) : 0;
    if (options_.verbose)
      std::fprintf(stderr, "bootloader-sim: line held full (%zu bytes) for %u ms\n", filler_left_, options_.stall_ms);
  }

  void on_reset() {
    if (options_.dump_path.empty()) return;
    if (!write_dump(options_.dump_path, model_.programmed_bytes())) {
      std::fprintf(stderr, "bootloader-sim: could not write %s: %s\n", options_.dump_path.c_str(),
                   std::strerror(errno));
    }
  }

  void flush_log() {
    for (const auto& line : model_.take_log()) {
      // Requests that get no answer are always told; the traffic only when
      // asked for.
      bool trouble = line.find("dropped") != std::string::npos || line.find("outside") != std::string::npos ||
                     line.find("malformed") != std::string::npos || line.find("stray") != std::string::npos;
      if (trouble || options_.verbose) std::fprintf(stderr, "bootloader-sim: %s\n", line.c_str());
    }
  }

  const bootsim::SimOptions& options_;
  int master_;
  int slave_;
  bootsim::BootloaderModel model_;
  bool stalled_ = false;
  size_t filler_left_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  bootsim::SimOptions options;
  std::string error;
  if (!bootsim::parse_sim_options(argc, argv, &options, &error)) {
    std::fprintf(stderr, "bootloader-sim: %s\n%s", error.c_str(), bootsim::sim_usage());
    return 2;
  }
  if (options.help) {
    std::fputs(bootsim::sim_usage(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("bootloader-sim %s\n", QRT9_VERSION);
    return 0;
  }
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    std::fprintf(stderr, "bootloader-sim: cannot make a pseudo-terminal: %s\n", std::strerror(errno));
    return 1;
  }
  const char* name = ptsname(master);
  if (name == nullptr) {
    std::fprintf(stderr, "bootloader-sim: cannot name the pseudo-terminal\n");
    return 1;
  }
  std::string slave_path = name;
  // Holding the terminal open keeps it alive while the update tool closes
  // and reopens it; raw, so nothing is echoed before the tool sets it up.
  int slave = ::open(slave_path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) {
    std::fprintf(stderr, "bootloader-sim: cannot open %s: %s\n", slave_path.c_str(), std::strerror(errno));
    return 1;
  }
  termios tio{};
  if (tcgetattr(slave, &tio) == 0) {
    cfmakeraw(&tio);
    tcsetattr(slave, TCSANOW, &tio);
  }
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  if (!options.link_path.empty()) {
    struct stat st {};
    if (lstat(options.link_path.c_str(), &st) == 0) {
      if (!S_ISLNK(st.st_mode)) {
        std::fprintf(stderr, "bootloader-sim: %s exists and is not a symlink; not replaced\n",
                     options.link_path.c_str());
        return 2;
      }
      unlink(options.link_path.c_str());
    }
    if (symlink(slave_path.c_str(), options.link_path.c_str()) != 0) {
      std::fprintf(stderr, "bootloader-sim: cannot make %s: %s\n", options.link_path.c_str(), std::strerror(errno));
      return 1;
    }
  }
  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::printf("%s\n", slave_path.c_str());
  std::fflush(stdout);
  if (options.verbose) {
    std::fprintf(stderr, "bootloader-sim: flash %#x, %u bytes, at %s\n", options.device.flash_base,
                 options.device.flash_size, slave_path.c_str());
  }
  Simulator sim(options, master, slave);
  int rc = sim.run();
  if (!options.link_path.empty()) {
    char target[4096];
    ssize_t n = readlink(options.link_path.c_str(), target, sizeof target - 1);
    if (n > 0 && std::string(target, static_cast<size_t>(n)) == slave_path) unlink(options.link_path.c_str());
  }
  ::close(slave);
  ::close(master);
  return rc;
}
