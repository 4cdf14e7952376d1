// What a watched door costs the caller: the time from a caller's byte to its
// echo on the line while the door serves its screen on a watch socket, with
// nobody attached, with a watcher that keeps up, and with one that has
// stopped reading (target: the same as nobody attached). Beside it the floor
// of the same exchange, in the same run: a byte echoed by a plain thread on a
// socket pair; the ratio of the two is the figure to read.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/echo_bench_support.h"
#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/serial.h"
#include "platform/console/console.h"
#include "platform/console/headless_console.h"
#include "platform/pc/pc_machine.h"
#include "platform/watch/unix_socket.h"
#include "platform/watch/watch_protocol.h"

namespace {

enum Watcher { kNobody, kKeepsUp, kStuck };

double median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// The floor: the same exchange with a thread that only echoes.
double floor_median_us() {
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return 0;
  std::thread echo([fd = pair[1]] {
    char byte;
    while (read(fd, &byte, 1) == 1 && byte != 'Q') {
      if (write(fd, &byte, 1) != 1) return;
    }
  });
  std::vector<double> samples;
  for (int i = 0; i < 2000; ++i) {
    const char key = static_cast<char>('a' + i % 26);
    samples.push_back(echo_bench::round_trip_us(pair[0], key, key));
  }
  const char quit = 'Q';
  if (write(pair[0], &quit, 1) == 1) {
    echo.join();
  } else {
    echo.detach();
  }
  close(pair[0]);
  close(pair[1]);
  return median(samples);
}

void BM_CallerByteToEchoWatched(benchmark::State& state) {
  const auto watcher = static_cast<Watcher>(state.range(0));
  const double floor = floor_median_us();
  const std::string path =
      (std::filesystem::temp_directory_path() / ("zt-watch-bench-" + std::to_string(getpid())))
          .string();
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) {
    state.SkipWithError("no socket pair");
    return;
  }
  const int caller = pair[0];
  setenv("ZTDOOR_COM1", ("fd:" + std::to_string(pair[1]) + ",raw").c_str(), 1);
  setenv("ZT_WATCH", path.c_str(), 1);
  pc_machine_reset();
  door_call = DoorCall{};
  door_call.MinutesAtStart = 60;
  door_call.StartTime = door_call.LastCheckTime = door_clock();
  console_start_with(std::make_unique<HeadlessConsole>("", ""));
  console_watch(1);
  if (serial_open(0, 115200, 0, 0) != 0 || serial_set_line(0, 8) != 0) {
    state.SkipWithError("the port did not open");
    console_stop();
    return;
  }
  door_call.LocalMode = false;

  int watch_fd = -1;
  std::atomic<bool> reading{true};
  std::thread reader;
  if (watcher != kNobody) {
    watch_fd = unix_socket_connect(path);
    const std::string hello = watch_hello();
    if (watch_fd < 0 || write(watch_fd, hello.data(), hello.size()) != 4) {
      state.SkipWithError("no watch socket");
    }
    if (watcher == kKeepsUp) {
      reader = std::thread([watch_fd, &reading] {
        char bytes[8192];
        while (reading && read(watch_fd, bytes, sizeof bytes) > 0) {
        }
      });
    }
  }

  std::thread door = echo_bench::start_input_lines();
  std::vector<double> samples = echo_bench::time_echoes(state, caller);
  echo_bench::quit_input_lines(caller, door);
  serial_close();
  console_stop();  // hangs up on the watcher, so the reader's read ends
  reading = false;
  if (reader.joinable()) reader.join();
  if (watch_fd >= 0) close(watch_fd);
  close(caller);
  unsetenv("ZTDOOR_COM1");
  unsetenv("ZT_WATCH");
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  state.counters["median_us"] = median(samples);
  state.counters["p99_us"] = samples[samples.size() * 99 / 100];
  state.counters["floor_median_us"] = floor;
  state.counters["median_over_floor"] = floor > 0 ? median(samples) / floor : 0;
}
BENCHMARK(BM_CallerByteToEchoWatched)
    ->ArgName("watcher_0none_1keepsup_2stuck")
    ->Arg(kNobody)
    ->Arg(kKeepsUp)
    ->Arg(kStuck)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
