#pragma once

// What the benchmarks of a long display on the caller's line share: the
// caller as a process of its own (so the CPU time counted is the door's
// alone) that reports what it saw through a pipe, the door's standard input
// and output on a pty for its stdio line, a remote call without pauses, and
// the median of a run.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "comms/door_call.h"
#include "comms/door_clock.h"

namespace display_bench {

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A forked process that runs `call` and hands its Report back through a pipe:
// report() waits for it, and is `failed` when the process sent none.
template <typename Report>
class CallerProcess {
  static_assert(std::is_trivially_copyable_v<Report>, "a report crosses a pipe as bytes");

 public:
  explicit CallerProcess(const std::function<Report()>& call) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const Report report = call();
      ssize_t ignored = write(fds[1], &report, sizeof report);
      (void)ignored;
      _exit(0);
    }
    close(fds[1]);
    report_ = fds[0];
  }
  ~CallerProcess() {
    if (report_ >= 0) close(report_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  CallerProcess(const CallerProcess&) = delete;
  CallerProcess& operator=(const CallerProcess&) = delete;

  Report report(Report failed) {
    Report report;
    if (report_ < 0 || read(report_, &report, sizeof report) != sizeof report) return failed;
    return report;
  }

 private:
  pid_t pid_ = -1;
  int report_ = -1;
};

// Standard input and output on a pty's slave, and back when it goes.
class StdioOn {
 public:
  explicit StdioOn(const std::string& slave_path) {
    saved_in_ = dup(0);
    saved_out_ = dup(1);
    const int slave = open(slave_path.c_str(), O_RDWR | O_NOCTTY);
    ok_ = slave >= 0 && dup2(slave, 0) == 0 && dup2(slave, 1) == 1;
    if (slave >= 0) close(slave);
  }
  ~StdioOn() {
    dup2(saved_in_, 0);
    dup2(saved_out_, 1);
    close(saved_in_);
    close(saved_out_);
  }
  StdioOn(const StdioOn&) = delete;
  StdioOn& operator=(const StdioOn&) = delete;
  bool ok() const { return ok_; }

 private:
  int saved_in_ = -1;
  int saved_out_ = -1;
  bool ok_ = false;
};

// A remote caller without ANSI and without pauses (ScreenLines 0), an hour
// to spend.
inline void start_remote_call() {
  door_call = DoorCall{};
  door_call.LocalMode = false;
  door_call.Ansi = false;
  door_call.Crlf = "\r\n";
  door_call.ScreenLines = 0;
  door_call.MinutesAtStart = 60;
  door_call.StartTime = door_call.LastCheckTime = door_clock();
}

}  // namespace display_bench
