#pragma once
// Starts programs for end-to-end tests and collects what they print.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace e2e {

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A fresh directory for one test's files.
// The names of the files in `dir` that begin with `prefix`, sorted.
inline std::vector<std::string> files_in(const std::string& dir, const std::string& prefix) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline std::string make_temp_dir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/qrt9-updater-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  char* dir = mkdtemp(buf.data());
  return dir ? dir : "";
}

// Path of a program given to the test through the environment.
inline std::string program_from_env(const char* variable) {
  const char* p = std::getenv(variable);
  return p ? p : "";
}

// Runs a program with its standard output and error on a pseudo-terminal,
// as in a terminal window; returns the exit code (-1 on a timeout) and
// everything it printed.
inline int run_in_terminal(const std::string& program, const std::vector<std::string>& args, std::string* printed,
                           int timeout_ms = 30000) {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_col = 200;
  size.ws_row = 50;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, slave, 1);
  posix_spawn_file_actions_adddup2(&actions, slave, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclose(&actions, master);
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(slave);
  if (rc != 0) {
    ::close(master);
    return -1;
  }
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  int status = 0;
  bool exited = false;
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 50) > 0) {
      char buf[4096];
      ssize_t n = ::read(master, buf, sizeof buf);
      if (n > 0) {
        printed->append(buf, static_cast<size_t>(n));
        continue;
      }
      if (exited || n < 0) break;  // EIO: every writer is gone
    }
    if (!exited && waitpid(pid, &status, WNOHANG) == pid) exited = true;
    if (exited && poll(&p, 1, 0) <= 0) break;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if ((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000 > timeout_ms) break;
  }
  // The terminal closed when the program ended; give it a moment to be reaped.
  for (int i = 0; i < 100 && !exited; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      exited = true;
    } else {
      usleep(20000);
    }
  }
  if (!exited) {
    ::kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ::close(master);
    return -1;
  }
  ::close(master);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a terminal shows after `bytes`, line by line: carriage returns, line
// feeds, "erase to the end of the line" and "cursor up" are played; other
// escape sequences are dropped.
inline std::vector<std::string> render_terminal(const std::string& bytes) {
  std::vector<std::string> lines(1);
  size_t row = 0, col = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\r') {
      col = 0;
    } else if (c == '\n') {
      if (++row == lines.size()) lines.emplace_back();
      col = 0;
    } else if (c == '\033' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      size_t j = i + 2;
      int n = 0;
      while (j < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[j]))) n = n * 10 + (bytes[j++] - '0');
      if (j >= bytes.size()) break;
      if (bytes[j] == 'K') lines[row].resize(std::min(lines[row].size(), col));
      if (bytes[j] == 'A') row -= std::min<size_t>(row, n == 0 ? 1 : n);
      i = j;
    } else {
      std::string& line = lines[row];
      if (line.size() < col) line.resize(col, ' ');
      if (col < line.size()) {
        line[col] = c;
      } else {
        line += c;
      }
      ++col;
    }
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// A child process whose standard output is a pipe (read line by line or in
// full) and whose standard error goes to a file.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { kill_and_wait(); }

  bool start(const std::string& program, const std::vector<std::string>& args, const std::string& stderr_path) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
      ::close(out[0]);
      pid_ = -1;
      return false;
    }
    out_fd_ = out[0];
    stderr_path_ = stderr_path;
    return true;
  }

  // The next line of standard output (without the newline), waiting at most
  // timeout_ms; empty on timeout or end of output.
  std::string read_line(int timeout_ms = 5000) {
    for (;;) {
      size_t nl = buffered_.find('\n');
      if (nl != std::string::npos) {
        std::string line = buffered_.substr(0, nl);
        consumed_ += buffered_.substr(0, nl + 1);
        buffered_.erase(0, nl + 1);
        return line;
      }
      if (!fill(timeout_ms)) return "";
    }
  }

  // Waits for the end (at most timeout_ms, then kills); returns the exit
  // code, or -1 when it had to be killed or died of a signal.
  int wait(int timeout_ms) {
    const int64_t end = now_ms() + timeout_ms;
    while (now_ms() < end) {
      fill(20);
      int status = 0;
      if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        while (fill(0)) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
    }
    kill_and_wait();
    return -1;
  }

  void terminate() { send(SIGTERM); }
  void send(int signal_number) {
    if (pid_ > 0) ::kill(pid_, signal_number);
  }

  void kill_and_wait() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    if (out_fd_ >= 0) {
      ::close(out_fd_);
      out_fd_ = -1;
    }
  }

  // Everything read from standard output so far (after wait: all of it).
  std::string output() const { return consumed_ + buffered_; }
  std::string error_output() const { return read_file(stderr_path_); }

 private:
  static int64_t now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
  }

  bool fill(int timeout_ms) {
    if (out_fd_ < 0) return false;
    pollfd p{out_fd_, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) return false;
    char buf[4096];
    ssize_t n = ::read(out_fd_, buf, sizeof buf);
    if (n <= 0) {
      ::close(out_fd_);
      out_fd_ = -1;
      return false;
    }
    buffered_.append(buf, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_fd_ = -1;
  std::string buffered_;
  std::string consumed_;
  std::string stderr_path_;
};

}  // namespace e2e
