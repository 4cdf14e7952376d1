// A 1 MB display file shown without pauses (ScreenLines 0) to a caller on
// each kind of line a board launches the door with, from the start of the
// display to the caller's last byte, beside the physical floor of the same
// bytes on the same kind of line in the same run:
//
//  - tcp:      the door listens, a telnet caller connects;
//  - fd:       the board accepted the caller and hands the socket over as
//              it has it (Nagle's delay on), as DOOR32.SYS boards and
//              daemons do;
//  - connect:  the door connects to the board's own loopback socket, raw;
//  - stdio:    the door on a pty the board holds the master of;
//  - tcp_terminal: tcp: with the sysop's screen on a terminal (the console
//              through ncurses on a pty whose master a terminal program
//              reads), as a board with a screen of its own runs the door;
//  - tcp_watched: tcp: with the door's watch socket open (ZT_WATCH), nobody
//              attached.
//
// The floor of the socket kinds is a plain write of the same bytes into a
// loopback TCP socket; the pty's is cat writing the file onto a pty. The
// caller is a process of its own, its socket set as a terminal program sets
// it (TCP_NODELAY), so the CPU time counted is the door's alone.
//
// Goals: the display within 5x of the plain write on every socket kind in
// nearly every run (worst_ratio: the slowest display against the median
// floor), within 1.2x of cat on the pty.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/cpu_time.h"
#include "bench/display_bench_support.h"
#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/serial.h"
#include "comms/show_file.h"
#include "platform/console/console.h"
#include "platform/console/headless_console.h"
#include "platform/console/terminal_console.h"
#include "platform/pc/pc_machine.h"
#include "platform/process/idle.h"
#include "platform/process/write_all.h"
#include "platform/testing/line_pair.h"
#include "platform/testing/test_dir.h"

namespace {

using line_testing::connect_loopback;
using line_testing::TestListener;
using line_testing::TestPty;

constexpr size_t kFileBytes = 1024 * 1024;
// The telnet wire's offer of character mode, before anything the door shows.
constexpr size_t kTelnetOffer = 12;

enum class Kind { kTcp, kFd, kConnect, kStdioPty, kTcpTerminal, kTcpWatched };

int64_t monotonic_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A bulletin as boards have them: 78-column lines, each in a colour.
std::string display_file() {
  std::string text;
  for (int i = 0; text.size() < kFileBytes; ++i) {
    std::string line = "\x1b[1;3" + std::to_string(1 + i % 7) + "m" + std::to_string(i) + " ";
    while (line.size() < 78) line += static_cast<char>('A' + (line.size() + i) % 26);
    text += line + "\r\n";
  }
  text.resize(kFileBytes - 2);
  return text + "\r\n";
}

// A terminal program's socket: its keys leave at once.
void as_terminal_sets_it(int fd) {
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// The caller, in a process of its own: gets its end of the line from
// open_line, reads count bytes, and reports the monotonic time of the last
// one (-1 when not all came).
using Caller = display_bench::CallerProcess<int64_t>;
int64_t last_byte_at(const std::function<int()>& open_line, size_t count) {
  const int fd = open_line();
  size_t got = 0;
  static char buf[65536];
  while (fd >= 0 && got < count) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got >= count ? monotonic_ns() : -1;
}

// The caller's socket connected to port, set as a terminal program sets it.
int terminal_connection(int port) {
  int fd = connect_loopback(port);
  if (fd >= 0) as_terminal_sets_it(fd);
  return fd;
}

// The sysop's screen: standard input and output on a pty of 80 x 25 whose
// master a terminal program reads (and throws away) as fast as it comes.
class SysopTerminal {
 public:
  SysopTerminal() {
    if (!pty_.ok()) return;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ioctl(pty_.caller_fd(), TIOCSWINSZ, &size);
    setenv("TERM", "xterm", 1);
    std::fflush(stdout);
    stdio_ = std::make_unique<display_bench::StdioOn>(pty_.line_path());
    reader_ = std::thread([fd = pty_.caller_fd(), this] {
      char buf[65536];
      while (!done_) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) > 0 && read(fd, buf, sizeof buf) < 0 && errno != EAGAIN) break;
      }
    });
  }
  ~SysopTerminal() {
    stdio_.reset();
    done_ = true;
    if (reader_.joinable()) reader_.join();
  }
  SysopTerminal(const SysopTerminal&) = delete;
  SysopTerminal& operator=(const SysopTerminal&) = delete;
  bool ok() const { return stdio_ && stdio_->ok(); }

 private:
  TestPty pty_;
  std::unique_ptr<display_bench::StdioOn> stdio_;
  std::atomic<bool> done_{false};
  std::thread reader_;
};

struct Run {
  double wall = 0;
  double cpu = 0;
};

// One display by the door on a fresh line of the kind; false on a failure.
bool door_display(Kind kind, size_t shown, Run* run, std::string* error) {
  std::unique_ptr<TestListener> listener;
  std::unique_ptr<TestPty> pty;
  std::unique_ptr<display_bench::StdioOn> stdio;
  std::function<int()> open_line;
  size_t expected = shown;
  int handed_over = -1;
  switch (kind) {
    case Kind::kTcp:
    case Kind::kTcpTerminal:
    case Kind::kTcpWatched: {
      const int port = line_testing::free_loopback_port();
      setenv("ZTDOOR_COM1", ("tcp:127.0.0.1:" + std::to_string(port)).c_str(), 1);
      open_line = [port] { return terminal_connection(port); };
      expected += kTelnetOffer;
      break;
    }
    case Kind::kFd:
    case Kind::kConnect:
      listener = std::make_unique<TestListener>();
      if (kind == Kind::kFd) {
        open_line = [port = listener->port()] { return terminal_connection(port); };
        expected += kTelnetOffer;
      } else {
        // The board's end of its loopback socket.
        open_line = [l = listener.get()] {
          int fd = l->accept_caller();
          if (fd >= 0) as_terminal_sets_it(fd);
          return fd;
        };
        setenv("ZTDOOR_COM1", listener->connect_setting().c_str(), 1);
      }
      break;
    case Kind::kStdioPty:
      pty = std::make_unique<TestPty>();
      if (!pty->ok()) {
        *error = "no pty";
        return false;
      }
      open_line = [fd = pty->caller_fd()] { return fd; };
      setenv("ZTDOOR_COM1", "stdio", 1);
      break;
  }
  pc_machine_reset();
  display_bench::start_remote_call();
  Caller caller([&] { return last_byte_at(open_line, expected); });
  if (kind == Kind::kFd) {
    handed_over = listener->accept_caller();  // as the board has it: Nagle on
    setenv("ZTDOOR_COM1", ("fd:" + std::to_string(handed_over)).c_str(), 1);
    pc_machine_reset();
  }
  if (kind == Kind::kStdioPty) {
    stdio = std::make_unique<display_bench::StdioOn>(pty->line_path());
    if (!stdio->ok()) {
      *error = "stdio could not be put on the pty";
      return false;
    }
  }
  if (serial_open(0, 38400, 0, 0) != 0 || serial_set_line(0, 8) != 0) {
    *error = "the door's line did not open";
    return false;
  }
  const double cpu_before = cpu_seconds();
  const int64_t start = monotonic_ns();
  show_file("BULLETIN");
  idle_flush();  // the door's next wait for a key
  run->cpu = cpu_seconds() - cpu_before;
  const int64_t end = caller.report(-1);
  serial_close();
  pc_machine_reset();  // the wire goes, and with it an adopted socket
  stdio.reset();
  if (end < 0) {
    *error = "the caller did not get the whole display";
    return false;
  }
  run->wall = static_cast<double>(end - start) / 1e9;
  return true;
}

// The floor: the same bytes written plainly into a loopback TCP socket, or
// by cat onto a pty.
bool floor_display(Kind kind, const std::string& bytes, const std::string& path, Run* run) {
  if (kind != Kind::kStdioPty) {
    TestListener listener;
    Caller caller([port = listener.port(), count = bytes.size()] {
      return last_byte_at([port] { return terminal_connection(port); }, count);
    });
    const int fd = listener.accept_caller();
    const double cpu_before = cpu_seconds();
    const int64_t start = monotonic_ns();
    const bool written = write_all(fd, bytes);
    run->cpu = cpu_seconds() - cpu_before;
    const int64_t end = caller.report(-1);
    close(fd);
    run->wall = static_cast<double>(end - start) / 1e9;
    return written && end >= 0;
  }
  TestPty pty;
  if (!pty.ok()) return false;
  Caller caller([fd = pty.caller_fd(), count = bytes.size()] {
    return last_byte_at([fd] { return fd; }, count);
  });
  const int64_t start = monotonic_ns();
  const pid_t cat = fork();
  if (cat == 0) {
    int slave = open(pty.line_path().c_str(), O_WRONLY | O_NOCTTY);
    if (slave < 0 || dup2(slave, 1) != 1) _exit(127);
    execlp("cat", "cat", path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  const int64_t end = caller.report(-1);
  waitpid(cat, &status, 0);
  run->wall = static_cast<double>(end - start) / 1e9;
  return end >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_DisplayOneMegabyte(benchmark::State& state, Kind kind) {
  TestDir dir;
  const std::string file = display_file();
  dir.write("BULLETIN", file);
  // What the caller sees: the display opens and closes with a new line.
  const std::string bytes = "\r\n" + file + "\r\n";
  dir.write("SHOWN", bytes);
  std::unique_ptr<SysopTerminal> terminal;
  if (kind == Kind::kTcpTerminal) {
    terminal = std::make_unique<SysopTerminal>();
    if (!terminal->ok()) {
      state.SkipWithError("no terminal for the sysop's screen");
      return;
    }
    console_start_with(std::make_unique<TerminalConsole>());
  } else {
    console_start_with(std::make_unique<HeadlessConsole>("", ""));
  }
  if (kind == Kind::kTcpWatched) {
    setenv("ZT_WATCH", (dir.path() + "/watch.sock").c_str(), 1);
    console_watch(1);
    unsetenv("ZT_WATCH");
  }
  std::vector<double> door_ms, floor_ms, door_cpu_ms;
  for (auto _ : state) {
    Run door, floor;
    std::string error;
    if (!door_display(kind, bytes.size(), &door, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    if (!floor_display(kind, bytes, dir.path() + "/SHOWN", &floor)) {
      state.SkipWithError("the floor's write failed");
      break;
    }
    state.SetIterationTime(door.wall);
    door_ms.push_back(1000 * door.wall);
    floor_ms.push_back(1000 * floor.wall);
    door_cpu_ms.push_back(1000 * door.cpu);
  }
  console_stop();
  terminal.reset();
  unsetenv("ZTDOOR_COM1");
  if (door_ms.empty()) return;
  const double floor_median = display_bench::median(floor_ms);
  state.counters["door_ms"] = display_bench::median(door_ms);
  state.counters["floor_ms"] = floor_median;
  state.counters["ratio"] = display_bench::median(door_ms) / floor_median;
  state.counters["worst_ratio"] = *std::max_element(door_ms.begin(), door_ms.end()) / floor_median;
  state.counters["door_cpu_ms"] = display_bench::median(door_cpu_ms);
}
BENCHMARK_CAPTURE(BM_DisplayOneMegabyte, tcp, Kind::kTcp)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DisplayOneMegabyte, fd, Kind::kFd)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DisplayOneMegabyte, connect, Kind::kConnect)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DisplayOneMegabyte, tcp_terminal, Kind::kTcpTerminal)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DisplayOneMegabyte, tcp_watched, Kind::kTcpWatched)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DisplayOneMegabyte, stdio_pty, Kind::kStdioPty)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
