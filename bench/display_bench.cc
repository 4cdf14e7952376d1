// A 1 MB display file shown without pauses (ScreenLines 0) to a telnet
// caller over loopback TCP, from the start of the display to the caller's
// last byte, beside a plain write of the same bytes into the same kind of
// socket in the same run. The door's part is the whole comms path: the file
// read in blocks, the local window mirrored on the text screen, the serial
// driver, the emulated UART and the telnet wire. The caller is a process of
// its own, so the CPU time counted is the door's alone.
//
// Goals: the display within 3x of the plain write; the door's CPU under 50 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "bench/cpu_time.h"
#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/serial.h"
#include "comms/show_file.h"
#include "platform/console/console.h"
#include "platform/console/headless_console.h"
#include "platform/pc/pc_machine.h"
#include "platform/process/idle.h"
#include "platform/testing/line_pair.h"
#include "platform/testing/test_dir.h"

namespace {

using line_testing::connect_loopback;
using line_testing::TestListener;

constexpr size_t kFileBytes = 1024 * 1024;
// The telnet wire's offer of character mode, before anything the door shows.
constexpr size_t kTelnetOffer = 12;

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

// The caller: connects to port, reads count bytes, and reports through a
// pipe the monotonic time of the last one.
class Caller {
 public:
  Caller(int port, size_t count) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int fd = connect_loopback(port);
      size_t got = 0;
      static char buf[65536];
      while (fd >= 0 && got < count) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
      }
      int64_t at = got >= count ? monotonic_ns() : -1;
      ssize_t ignored = write(fds[1], &at, sizeof at);
      (void)ignored;
      _exit(0);
    }
    close(fds[1]);
    report_ = fds[0];
  }
  ~Caller() {
    if (report_ >= 0) close(report_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  Caller(const Caller&) = delete;
  Caller& operator=(const Caller&) = delete;

  // When the last byte arrived; -1 when not all came.
  int64_t last_byte_at() {
    int64_t at = -1;
    if (report_ < 0 || read(report_, &at, sizeof at) != sizeof at) return -1;
    return at;
  }

 private:
  pid_t pid_ = -1;
  int report_ = -1;
};

void start_remote_call() {
  door_call = DoorCall{};
  door_call.LocalMode = false;
  door_call.Ansi = false;
  door_call.Crlf = "\r\n";
  door_call.ScreenLines = 0;
  door_call.MinutesAtStart = 60;
  door_call.StartTime = door_call.LastCheckTime = door_clock();
}

void BM_DisplayOneMegabyteOverTcp(benchmark::State& state) {
  TestDir dir;
  const std::string file = display_file();
  dir.write("BULLETIN", file);
  // What the caller sees: the display opens and closes with a new line.
  const size_t shown = 2 + file.size() + 2;
  console_start_with(std::make_unique<HeadlessConsole>("", ""));
  double door_s = 0, plain_s = 0, door_cpu_s = 0, plain_cpu_s = 0;
  int runs = 0;
  for (auto _ : state) {
    // The door.
    const int port = line_testing::free_loopback_port();
    setenv("ZTDOOR_COM1", ("tcp:127.0.0.1:" + std::to_string(port)).c_str(), 1);
    pc_machine_reset();
    start_remote_call();
    double door_wall = 0, door_cpu = 0;
    {
      Caller caller(port, kTelnetOffer + shown);
      if (serial_open(0, 38400, 0, 0) != 0 || serial_set_line(0, 8) != 0) {
        state.SkipWithError("the door's line did not open");
        break;
      }
      const double cpu_before = cpu_seconds();
      const int64_t start = monotonic_ns();
      show_file("BULLETIN");
      idle_flush();  // the door's next wait for a key
      door_cpu = cpu_seconds() - cpu_before;
      const int64_t end = caller.last_byte_at();
      serial_close();
      pc_machine_reset();
      if (end < 0) {
        state.SkipWithError("the caller did not get the whole display");
        break;
      }
      door_wall = static_cast<double>(end - start) / 1e9;
    }

    // The floor: the same bytes written plainly into a loopback TCP socket.
    double plain_wall = 0, plain_cpu = 0;
    {
      TestListener listener;
      Caller caller(listener.port(), shown);
      const int fd = listener.accept_caller();
      const std::string bytes = "\r\n" + file + "\r\n";
      const double cpu_before = cpu_seconds();
      const int64_t start = monotonic_ns();
      const bool written = line_testing::write_all(fd, bytes);
      plain_cpu = cpu_seconds() - cpu_before;
      const int64_t end = caller.last_byte_at();
      close(fd);
      if (!written || end < 0) {
        state.SkipWithError("the plain write failed");
        break;
      }
      plain_wall = static_cast<double>(end - start) / 1e9;
    }
    state.SetIterationTime(door_wall);
    door_s += door_wall;
    plain_s += plain_wall;
    door_cpu_s += door_cpu;
    plain_cpu_s += plain_cpu;
    ++runs;
  }
  console_stop();
  unsetenv("ZTDOOR_COM1");
  if (runs == 0) return;
  state.counters["door_ms"] = 1000 * door_s / runs;
  state.counters["plain_write_ms"] = 1000 * plain_s / runs;
  state.counters["ratio"] = door_s / plain_s;
  state.counters["door_cpu_ms"] = 1000 * door_cpu_s / runs;
  state.counters["plain_cpu_ms"] = 1000 * plain_cpu_s / runs;
}
BENCHMARK(BM_DisplayOneMegabyteOverTcp)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
