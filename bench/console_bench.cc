// What an idle door costs and how fast it answers: the CPU time of a door
// waiting 10 s for a key in input_line (target: under 0.1% of one core, a few
// wake-ups a second), and the time from a caller's byte to its echo on the
// line (target: under 1 ms median).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/cpu_time.h"
#include "bench/echo_bench_support.h"
#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/keys.h"
#include "comms/serial.h"
#include "platform/bios/bios_keyboard_buffer.h"
#include "platform/bios/pc_keys.h"
#include "platform/console/console.h"
#include "platform/console/headless_console.h"
#include "platform/pc/pc_machine.h"
#include "platform/process/idle.h"

namespace {

// Times the process gave up the CPU of its own accord: each is one wake-up.
long voluntary_switches() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw;
}

void start_local_call() {
  door_call = DoorCall{};
  door_call.LocalMode = true;
  door_call.MinutesAtStart = 60;
  door_call.StartTime = door_call.LastCheckTime = door_clock();
  console_start_with(std::make_unique<HeadlessConsole>("", ""));
}

void BM_IdleDoorWaiting10Seconds(benchmark::State& state) {
  start_local_call();
  for (auto _ : state) {
    std::thread sysop([] {
      std::this_thread::sleep_for(std::chrono::seconds(10));
      bios_push_key(key_for_char(13));
      idle_wake();
    });
    const double cpu_before = cpu_seconds();
    const long switches_before = voluntary_switches();
    const auto before = std::chrono::steady_clock::now();
    std::string line(10, ' ');
    input_line(line);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    const double cpu = cpu_seconds() - cpu_before;
    // The sysop thread's own sleep is one switch of its own; it barely matters.
    const long switches = voluntary_switches() - switches_before;
    sysop.join();
    state.counters["cpu_percent_of_core"] = 100.0 * cpu / wall;
    state.counters["wakeups_per_s"] = static_cast<double>(switches) / wall;
  }
  console_stop();
}
BENCHMARK(BM_IdleDoorWaiting10Seconds)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The caller's byte to its echo: the door runs input_line on a line wired
// to a socket pair; the caller writes a letter and waits for the echo.
void BM_CallerByteToEcho(benchmark::State& state) {
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) {
    state.SkipWithError("no socket pair");
    return;
  }
  const int caller = pair[0];
  setenv("ZTDOOR_COM1", ("fd:" + std::to_string(pair[1]) + ",raw").c_str(), 1);
  pc_machine_reset();
  start_local_call();
  if (serial_open(0, 115200, 0, 0) != 0 || serial_set_line(0, 8) != 0) {
    state.SkipWithError("the port did not open");
    console_stop();
    return;
  }
  door_call.LocalMode = false;

  std::thread door = echo_bench::start_input_lines();
  std::vector<double> samples = echo_bench::time_echoes(state, caller);
  echo_bench::quit_input_lines(caller, door);
  serial_close();
  console_stop();
  close(caller);
  unsetenv("ZTDOOR_COM1");
  if (!samples.empty()) {
    std::sort(samples.begin(), samples.end());
    state.counters["median_us"] = samples[samples.size() / 2];
    state.counters["p99_us"] = samples[samples.size() * 99 / 100];
  }
}
BENCHMARK(BM_CallerByteToEcho)->Iterations(500)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
