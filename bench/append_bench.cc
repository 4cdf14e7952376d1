// The end of a quiz attempt: the door appends the caller's response record
// to the selection's response file (open, lock, count, write, unlock,
// close), on this machine's disk, beside the floor of a plain append of the
// same 56 bytes (open with O_APPEND, write, close) in the same run.
//
// Arg 0: the door as it runs on a local disk. Arg 1: the same with the steps
// it takes on a network file system forced on (a sync once the lock is held,
// the length asked of the file system, a sync before the unlock): what those
// steps would cost a local disk, which is why the door takes them only where
// the file is shared between machines.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "common/menu_file.h"
#include "door/door_state.h"
#include "door/response_scan.h"
#include "platform/dos/file_server.h"
#include "platform/testing/test_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRecordsBefore = 10000;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_EndOfAttemptAppend(benchmark::State& state) {
  TestDir dir;
  MenuRecord menu;
  menu.MenuName = "Bench Quiz";
  menu.DiskName = "BENCH";
  menu.Type = 'Q';
  menu.NumberOfQuestions = 10;
  ResponseRecord record;
  record.UserNumber = 7;
  record.AnswerString = "ABCDABCDAB";
  record.CorrectCount = 4;
  record.PointsScored = 40;
  std::string before;
  for (int n = 0; n < kRecordsBefore; ++n) before += record.to_bytes();
  dir.write("BENCH.RES", before);
  dir.write("FLOOR.RES", before);
  UserNumber = 7;
  const std::string bytes = record.to_bytes();
  const std::string floor_path = dir.host("FLOOR.RES");
  set_network_file_system_for_tests(state.range(0) == 1);

  double door_seconds = 0, floor_seconds = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    AppendResponse(menu, record);
    const double door = seconds_since(start);
    start = Clock::now();
    const int fd = open(floor_path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    const bool written =
        fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (fd >= 0) close(fd);
    floor_seconds += seconds_since(start);
    if (!written) return state.SkipWithError("the floor's write failed");
    door_seconds += door;
    state.SetIterationTime(door);
  }
  set_network_file_system_for_tests(false);
  const auto runs = static_cast<double>(state.iterations());
  state.counters["door_us"] = door_seconds / runs * 1e6;
  state.counters["floor_us"] = floor_seconds / runs * 1e6;
  state.counters["ratio"] = door_seconds / floor_seconds;
}
BENCHMARK(BM_EndOfAttemptAppend)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
