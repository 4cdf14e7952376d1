#pragma once

// What the echo benchmarks share: a door that runs input_line line after
// line, and a caller who times each letter to its echo.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "comms/keys.h"

namespace echo_bench {

// One letter to fd and back; its microseconds until `echo` came, or a
// negative number when it never came.
inline double round_trip_us(int fd, char key, char echo) {
  const auto sent = std::chrono::steady_clock::now();
  if (write(fd, &key, 1) != 1) return -1;
  char bytes[256];
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 2000) <= 0) return -1;
    const ssize_t n = read(fd, bytes, sizeof bytes);
    if (n <= 0) return -1;
    for (ssize_t i = 0; i < n; ++i) {
      if (bytes[i] == echo) {
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - sent)
            .count();
      }
    }
  }
}

// The door's side: input_line, line after line, until a line "Q".
inline std::thread start_input_lines() {
  return std::thread([] {
    for (;;) {
      std::string line(70, ' ');
      input_line(line);
      if (line == "Q") return;
    }
  });
}

// The caller's side, one letter a iteration: a to z in turn, each timed to
// its upper-case echo. Enter now and then, so the door's line never fills
// (and a watched window scrolls). An echo that never comes ends the
// benchmark with an error.
inline std::vector<double> time_echoes(benchmark::State& state, int caller) {
  std::vector<double> samples;
  for (auto _ : state) {
    const char key = static_cast<char>('a' + samples.size() % 26);
    const double us = round_trip_us(caller, key, static_cast<char>(key - 'a' + 'A'));
    if (us < 0) {
      state.SkipWithError("no echo");
      break;
    }
    samples.push_back(us);
    if (samples.size() % 60 == 0) {
      const char enter = '\r';
      if (write(caller, &enter, 1) != 1) break;
    }
  }
  return samples;
}

// Ends the door's input_line loop; a door whose line is gone is let go.
inline void quit_input_lines(int caller, std::thread& door) {
  const char quit[] = "\rq\r";
  if (write(caller, quit, 3) == 3)
    door.join();
  else
    door.detach();
}

}  // namespace echo_bench
