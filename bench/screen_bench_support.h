#pragma once

// What the screen benchmarks share: a remote caller on a socket pair who
// answers the door's prompts and notes when the last byte of a screen came,
// the floor of reading a screen's files once, and the process's peak memory.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/keys.h"
#include "comms/serial.h"
#include "door/door_state.h"
#include "platform/bios/bios_keyboard_buffer.h"
#include "platform/console/console.h"
#include "platform/console/headless_console.h"
#include "platform/console/key_script.h"
#include "platform/dos/dos_file.h"
#include "platform/pc/pc_machine.h"
#include "platform/process/write_all.h"
#include "platform/testing/line_pair.h"

namespace screen_bench {

using Clock = std::chrono::steady_clock;

// The caller's end of the line. Every time `prompt` arrives it types `reply`;
// a screen is done when `last` has come, followed by `then`.
class Caller {
 public:
  explicit Caller(int fd) : fd_(fd), thread_([this] { run(); }) {}
  ~Caller() {
    stop_ = true;
    thread_.join();
  }
  Caller(const Caller&) = delete;
  Caller& operator=(const Caller&) = delete;

  void answer(std::string prompt, std::string reply) {
    std::lock_guard<std::mutex> hold(mutex_);
    prompt_ = std::move(prompt);
    reply_ = std::move(reply);
  }
  // What ends the next screen; call before the screen starts.
  void expect(std::string last, std::string then = "") {
    std::lock_guard<std::mutex> hold(mutex_);
    last_ = std::move(last);
    then_ = std::move(then);
    seen_.clear();
    done_ = false;
    bytes_ = 0;
  }
  // The bytes that had come when the end of the screen came.
  size_t screen_bytes() {
    std::lock_guard<std::mutex> hold(mutex_);
    return done_bytes_;
  }
  // When the end of the screen came; false after 30 seconds without it.
  bool wait(Clock::time_point* when) {
    std::unique_lock<std::mutex> hold(mutex_);
    if (!done_changed_.wait_for(hold, std::chrono::seconds(30), [this] { return done_; })) {
      return false;
    }
    *when = done_at_;
    return true;
  }

 private:
  void run() {
    std::vector<char> buf(65536);
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      ssize_t n = read(fd_, buf.data(), buf.size());
      if (n <= 0) return;
      const Clock::time_point now = Clock::now();
      std::lock_guard<std::mutex> hold(mutex_);
      seen_.append(buf.data(), static_cast<size_t>(n));
      bytes_ += static_cast<size_t>(n);
      if (!done_ && !last_.empty()) {
        const size_t at = seen_.find(last_);
        if (at != std::string::npos && seen_.find(then_, at + last_.size()) != std::string::npos) {
          done_ = true;
          done_at_ = now;
          done_bytes_ = bytes_;
          done_changed_.notify_all();
        }
      }
      for (size_t at; !prompt_.empty() && (at = seen_.find(prompt_)) != std::string::npos;) {
        seen_.erase(0, at + prompt_.size());
        write_all(fd_, reply_);
      }
      // Keep only what a marker may still begin in.
      const size_t keep = 256;
      if (seen_.size() > 4 * keep) seen_.erase(0, seen_.size() - keep);
    }
  }

  int fd_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable done_changed_;
  std::string prompt_, reply_, last_, then_, seen_;
  bool done_ = false;
  Clock::time_point done_at_;
  size_t bytes_ = 0;
  size_t done_bytes_ = 0;
  std::thread thread_;
};

// The line's own floor: the same number of bytes written plainly, in one
// write, into a socket pair whose other end a thread of its own waits on
// as the caller does (a poll, then a read), timed until that thread has
// them all. On a virtual machine most of it is the wake-up of the waiting
// thread, which every screen sent to a waiting caller meets once.
class PlainLine {
 public:
  PlainLine() : thread_([this] { run(); }) {}
  ~PlainLine() {
    stop_ = true;
    thread_.join();
  }
  PlainLine(const PlainLine&) = delete;
  PlainLine& operator=(const PlainLine&) = delete;

  // Seconds from the write until the reader has `count` bytes; -1 on failure.
  double deliver(size_t count) {
    if (count == 0) return 0;
    const std::string bytes(count, 'x');
    {
      std::lock_guard<std::mutex> hold(mutex_);
      wanted_ = count;
      got_ = 0;
      done_ = false;
    }
    const Clock::time_point start = Clock::now();
    if (!write_all(pair_.door_fd(), bytes)) return -1;
    std::unique_lock<std::mutex> hold(mutex_);
    if (!done_changed_.wait_for(hold, std::chrono::seconds(30), [this] { return done_; })) {
      return -1;
    }
    return std::chrono::duration<double>(done_at_ - start).count();
  }

 private:
  void run() {
    std::vector<char> buf(65536);
    while (!stop_) {
      pollfd p{pair_.caller_fd(), POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      ssize_t n = read(pair_.caller_fd(), buf.data(), buf.size());
      if (n <= 0) return;
      const Clock::time_point now = Clock::now();
      std::lock_guard<std::mutex> hold(mutex_);
      got_ += static_cast<size_t>(n);
      if (!done_ && got_ >= wanted_) {
        done_ = true;
        done_at_ = now;
        done_changed_.notify_all();
      }
    }
  }

  line_testing::TestSocketPair pair_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable done_changed_;
  size_t wanted_ = 0;
  size_t got_ = 0;
  bool done_ = false;
  Clock::time_point done_at_;
  std::thread thread_;
};

// A remote ANSI caller on COM1 through a socket pair, with a headless local
// screen and an hour to spend.
class RemoteLine {
 public:
  RemoteLine() {
    console_start_with(std::make_unique<HeadlessConsole>("", ""));
    setenv("ZTDOOR_COM1", pair_.hand_over(",raw").c_str(), 1);
    pc_machine_reset();
    ok_ = serial_open(0, 115200, 0, 0) == 0 && serial_set_line(0, 8) == 0;
    door_call = DoorCall{};
    door_call.LocalMode = false;
    door_call.Ansi = true;
    door_call.Crlf = "\r\n";
    door_call.MinutesAtStart = 60;
    door_call.StartTime = door_call.LastCheckTime = door_clock();
    caller_ = std::make_unique<Caller>(pair_.caller_fd());
  }
  ~RemoteLine() {
    caller_.reset();
    serial_close();
    unsetenv("ZTDOOR_COM1");
    pc_machine_reset();
    console_stop();
  }
  bool ok() const { return ok_; }
  Caller& caller() { return *caller_; }

 private:
  line_testing::TestSocketPair pair_;
  bool ok_ = false;
  std::unique_ptr<Caller> caller_;
};

// Runs `screen` as the caller sees it: from the call until the end of the
// screen has reached the caller. The door then waits for a key, as it does
// after every screen, which is when its output leaves for the line.
template <typename Screen>
double SecondsToCaller(RemoteLine& line, const std::string& last, const std::string& then,
                       Screen screen) {
  line.caller().expect(last, then);
  const Clock::time_point start = Clock::now();
  screen();
  get_key();
  Clock::time_point end;
  if (!line.caller().wait(&end)) return -1;
  return std::chrono::duration<double>(end - start).count();
}

// A local call with a headless screen: the door's own work for a screen,
// without the line, to tell the two apart.
class LocalLine {
 public:
  LocalLine() {
    console_start_with(std::make_unique<HeadlessConsole>("", ""));
    door_call = DoorCall{};
    door_call.LocalMode = true;
    door_call.Ansi = true;
    door_call.Crlf = "\r\n";
    door_call.MinutesAtStart = 60;
    door_call.StartTime = door_call.LastCheckTime = door_clock();
  }
  ~LocalLine() { console_stop(); }
  LocalLine(const LocalLine&) = delete;
  LocalLine& operator=(const LocalLine&) = delete;
};

// Runs `screen` with `keys` typed ahead on the local keyboard.
template <typename Screen>
double SecondsLocally(const std::string& keys, Screen screen) {
  bios_clear_keys();
  KeyScript script;
  script.feed(keys);
  for (const BiosKey& key : script.keys()) bios_push_key(key);
  const Clock::time_point start = Clock::now();
  screen();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// What a screen reads of one file: `size` bytes from `offset`, or from there
// to the end when `size` is negative.
struct FilePart {
  std::string name;
  int64_t offset = 0;
  int64_t size = -1;
};

// The floor of a screen's reading: each part read once, in large reads.
inline double SecondsToReadOnce(const std::vector<FilePart>& parts) {
  static std::vector<char> buffer(size_t{1} << 20);
  const Clock::time_point start = Clock::now();
  size_t total = 0;
  for (const FilePart& part : parts) {
    DosError error = kDosOk;
    DosFile file = DosFile::open(part.name, DosAccess::kRead, &error);
    const int64_t end = part.size < 0 ? INT64_MAX : part.offset + part.size;
    size_t got = 0;
    for (int64_t at = part.offset; at < end &&
                                   file.read_at(at, buffer.data(),
                                                static_cast<size_t>(std::min<int64_t>(
                                                    end - at, static_cast<int64_t>(buffer.size()))),
                                                &got) == kDosOk &&
                                   got > 0;
         at += static_cast<int64_t>(got)) {
      total += got;
    }
  }
  benchmark::DoNotOptimize(total);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times `screen` beside its floor, alternately in each iteration so both see
// the same machine; reports the screen's time, the floor and their ratio.
// With a remote `line`, the line's floor too: after each screen the same
// number of bytes goes through a PlainLine, reported as `line_ms`, and
// `x_floor_line` is the screen over the floor and the line's floor together.
template <typename Screen>
void TimeBesideReading(benchmark::State& state, const std::vector<FilePart>& parts, Screen screen,
                       RemoteLine* line = nullptr) {
  std::unique_ptr<PlainLine> plain = line != nullptr ? std::make_unique<PlainLine>() : nullptr;
  double screen_total = 0;
  double floor_total = 0;
  double line_total = 0;
  for (auto _ : state) {
    floor_total += SecondsToReadOnce(parts);
    const double took = screen();
    if (took < 0) {
      state.SkipWithError("the caller never saw the end of the screen");
      return;
    }
    if (plain) {
      const double delivered = plain->deliver(line->caller().screen_bytes());
      if (delivered < 0) {
        state.SkipWithError("the plain line failed");
        return;
      }
      line_total += delivered;
    }
    screen_total += took;
    state.SetIterationTime(took);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = 1000 * floor_total / n;
  state.counters["x_floor"] = screen_total / floor_total;
  if (plain) {
    state.counters["line_ms"] = 1000 * line_total / n;
    state.counters["x_floor_line"] = screen_total / (floor_total + line_total);
  }
}

// The same with whole files for the floor.
template <typename Screen>
void TimeBesideFloor(benchmark::State& state, const std::vector<std::string>& files, Screen screen,
                     RemoteLine* line = nullptr) {
  std::vector<FilePart> parts;
  for (const std::string& name : files) parts.push_back({name});
  TimeBesideReading(state, parts, screen, line);
}

// Peak resident memory since the last reset, and now, in MB (Linux).
inline double StatusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
  }
  return -1;
}
inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace screen_bench
