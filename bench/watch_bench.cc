// What a watched door costs the caller: the time from a caller's byte to its
// echo on the line while the door serves its screen on a watch socket, with
// nobody attached, with a watcher that keeps up, and with one that has
// stopped reading (target: the same as nobody attached). Beside it the floor
// of the same exchange, in the same run: a byte echoed by a plain thread on a
// socket pair; the ratio of the two is the figure to read.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/keys.h"
#include "comms/serial.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "platform/pc_machine.h"
#include "platform/unix_socket.h"
#include "platform/watch_protocol.h"

namespace {

enum Watcher { kNobody, kKeepsUp, kStuck };

// One letter to fd and back (upper-cased by the door, or not); its
// microseconds, or a negative number when it never came back.
double round_trip_us(int fd, char key) {
  const auto sent = std::chrono::steady_clock::now();
  if (write(fd, &key, 1) != 1) return -1;
  char echo[256];
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 2000) <= 0) return -1;
    const ssize_t n = read(fd, echo, sizeof echo);
    if (n <= 0) return -1;
    for (ssize_t i = 0; i < n; ++i) {
      if (echo[i] == key || echo[i] == key - 'a' + 'A') {
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - sent)
            .count();
      }
    }
  }
}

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
  for (int i = 0; i < 2000; ++i) samples.push_back(round_trip_us(pair[0], 'a' + i % 26));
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

  std::thread door([] {
    for (;;) {
      std::string line(70, ' ');
      input_line(line);
      if (line == "Q") return;
    }
  });
  std::vector<double> samples;
  for (auto _ : state) {
    const double us = round_trip_us(caller, static_cast<char>('a' + samples.size() % 26));
    if (us < 0) {
      state.SkipWithError("no echo");
      break;
    }
    samples.push_back(us);
    // Enter now and then, so the door's line never fills, and its window scrolls.
    if (samples.size() % 60 == 0) {
      const char enter = '\r';
      if (write(caller, &enter, 1) != 1) break;
    }
  }
  const char quit[] = "\rq\r";
  if (write(caller, quit, 3) == 3)
    door.join();
  else
    door.detach();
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
