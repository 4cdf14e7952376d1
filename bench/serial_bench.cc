// Throughput of serial_send over a pty and over TCP, beside a plain write of
// the same blocks into the same kind of line, and the time from a caller's
// byte arriving to serial_receive handing it out.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "comms/serial.h"
#include "platform/pc/pc_machine.h"
#include "platform/process/write_all.h"
#include "platform/testing/line_pair.h"

namespace {

using line_testing::TestListener;
using line_testing::TestPty;

// The caller's side of a line, reading everything the door sends.
class Drain {
 public:
  explicit Drain(int fd) : fd_(fd), thread_([this] { run(); }) {}
  ~Drain() {
    stop_ = true;
    thread_.join();
  }

 private:
  void run() {
    char buf[65536];
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 10) > 0 && read(fd_, buf, sizeof buf) <= 0) return;
    }
  }
  int fd_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

void open_com1(const std::string& setting) {
  setenv("ZTDOOR_COM1", setting.c_str(), 1);
  pc_machine_reset();
}

void send_throughput(benchmark::State& state, int caller) {
  Drain drain(caller);
  const std::string block(1024, 'x');
  for (auto _ : state) serial_send(block);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024);
}

// The floor: the same blocks written straight into the door's end of the line.
void plain_throughput(benchmark::State& state, int door_end, int caller) {
  Drain drain(caller);
  const std::string block(1024, 'x');
  for (auto _ : state) {
    if (!write_all(door_end, block)) {
      state.SkipWithError("write failed");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024);
}

// From the caller's write to serial_receive returning the byte; the program
// looks as fast as it can, so the figure is the emulated hardware's.
void receive_latency(benchmark::State& state, int caller) {
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (write(caller, "k", 1) != 1) {
      state.SkipWithError("write failed");
      return;
    }
    while (serial_receive() < 0) {
    }
    auto took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(took).count());
  }
}

// Runs measure with COM1 on a pty, or on a TCP connection, at 115200.
template <typename Measure>
void over_pty(benchmark::State& state, Measure measure) {
  TestPty pty;
  open_com1(pty.line_path());
  if (serial_open(0, 115200, 0, 0) != 0 || serial_set_line(0, 8) != 0) {
    state.SkipWithError("no pty");
    return;
  }
  measure(state, pty.caller_fd());
  serial_close();
}

template <typename Measure>
void over_tcp(benchmark::State& state, Measure measure) {
  TestListener listener;
  open_com1(listener.connect_setting());
  if (serial_open(0, 115200, 0, 0) != 0 || serial_set_line(0, 8) != 0) {
    state.SkipWithError("no connection");
    return;
  }
  int caller = listener.accept_caller();
  measure(state, caller);
  serial_close();
  close(caller);
}

void BM_PlainWritePty(benchmark::State& state) {
  TestPty pty;
  int door_end = open(pty.line_path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios raw{};
  if (door_end < 0 || tcgetattr(door_end, &raw) != 0) {
    state.SkipWithError("no pty");
    return;
  }
  cfmakeraw(&raw);
  tcsetattr(door_end, TCSANOW, &raw);
  plain_throughput(state, door_end, pty.caller_fd());
  close(door_end);
}
BENCHMARK(BM_PlainWritePty)->UseRealTime();
void BM_PlainWriteTcp(benchmark::State& state) {
  TestListener listener;
  int door_end = line_testing::connect_loopback(listener.port());
  int caller = listener.accept_caller();
  plain_throughput(state, door_end, caller);
  close(door_end);
  close(caller);
}
BENCHMARK(BM_PlainWriteTcp)->UseRealTime();
void BM_SendPty(benchmark::State& state) { over_pty(state, send_throughput); }
BENCHMARK(BM_SendPty)->UseRealTime();
void BM_SendTcp(benchmark::State& state) { over_tcp(state, send_throughput); }
BENCHMARK(BM_SendTcp)->UseRealTime();
void BM_ReceiveLatencyPty(benchmark::State& state) { over_pty(state, receive_latency); }
BENCHMARK(BM_ReceiveLatencyPty)->UseManualTime()->Unit(benchmark::kMicrosecond);
void BM_ReceiveLatencyTcp(benchmark::State& state) { over_tcp(state, receive_latency); }
BENCHMARK(BM_ReceiveLatencyTcp)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
