// The built door as a board runs it for a telnet caller on loopback TCP
// (ZTDOOR_COM1=tcp:...), in a copy of the sample door directory:
//
//  - start-up to the menu: from starting the program to the caller holding
//    the menu's command prompt (the caller presses a key at the welcome as
//    soon as it asks), beside the floor of the same bytes: a program started
//    the same way (cat) writing them into the same kind of socket.
//  - hang-up to exit: from the caller closing the connection at the menu to
//    the door's exit, beside a program (cat) that ends at the end of its
//    input on the same kind of socket. Reported as the worst of the runs.
//
// Goals: start-up to the menu under 20 ms; hang-up to exit under 100 ms in
// the worst of 100 runs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/cpu_time.h"
#include "platform/process/write_all.h"
#include "platform/testing/line_pair.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using line_testing::connect_loopback;
using line_testing::TestListener;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The build's directory: this program lives in its bench/.
fs::path build_dir() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }

// A copy of the sample door with a remote caller on COM1 in its drop file.
class DoorCopy {
 public:
  DoorCopy() {
    std::string pattern = (fs::temp_directory_path() / "zt-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    std::error_code error;
    fs::copy(build_dir() / "sample", path_, fs::copy_options::recursive, error);
    if (error || !fs::exists(path_ / "DOOR.SYS")) return;
    std::ifstream in(path_ / "DOOR.SYS", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    if (lines.size() < 10) return;
    lines[0] = "COM1:";
    lines[1] = "38400";
    lines[9] = "BENCH CALLER";
    std::ofstream out(path_ / "DOOR.SYS", std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << "\r\n";
    ok_ = true;
  }
  ~DoorCopy() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  DoorCopy(const DoorCopy&) = delete;
  DoorCopy& operator=(const DoorCopy&) = delete;

  bool ok() const { return ok_; }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  bool ok_ = false;
};

// Starts a program with the given descriptors as its standard input and
// output (-1: /dev/null), in dir, with more settings in env.
pid_t spawn(const std::vector<std::string>& argv, const fs::path& dir,
            const std::vector<std::string>& env, int in_fd, int out_fd) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  int null_fd = open("/dev/null", O_RDWR);
  dup2(in_fd >= 0 ? in_fd : null_fd, 0);
  dup2(out_fd >= 0 ? out_fd : null_fd, 1);
  dup2(null_fd, 2);
  if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// Reads from fd until text has arrived (appending to *got); false on a
// timeout or the end of the line.
bool read_until(int fd, const std::string& text, std::string* got, int timeout_ms = 5000) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (got->find(text) == std::string::npos) {
    const int left = static_cast<int>(ms(deadline - Clock::now()));
    pollfd p{fd, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, left) <= 0) return false;
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    got->append(buf, static_cast<size_t>(n));
  }
  return true;
}

struct Figures {
  std::vector<double> startup, startup_floor, hangup, hangup_floor, cpu;
};

double mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double worst(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// One call: start-up to the menu and the hang-up; the bytes up to the
// menu's prompt go to *shown.
bool door_call(const DoorCopy& door, Figures* f, std::string* shown) {
  const int port = line_testing::free_loopback_port();
  const auto start = Clock::now();
  const pid_t pid =
      spawn({(build_dir() / "bin" / "ztdoor").string(), "ZTDOOR.CFG"}, door.path(),
            {"ZTDOOR_COM1=tcp:127.0.0.1:" + std::to_string(port), "ZT_CONSOLE=headless"}, -1, -1);
  // Tried every tenth of a millisecond: a slower retry would count its own
  // sleep as the door's start-up.
  const int caller = line_testing::connect_loopback(port, 5000, 100);
  std::string got;
  bool ok = caller >= 0 && read_until(caller, "To Continue", &got) && write_all(caller, " ") &&
            read_until(caller, "] = Help : ", &got);
  const auto at_menu = Clock::now();
  // The prompt listens once its input colour has come.
  ok = ok && read_until(caller, "\x1b[0;1;37m", &got);
  if (caller >= 0) close(caller);
  const auto hung_up = Clock::now();
  rusage usage{};
  int status = 0;
  wait4(pid, &status, 0, &usage);
  const auto ended = Clock::now();
  if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  f->startup.push_back(ms(at_menu - start));
  f->hangup.push_back(ms(ended - hung_up));
  f->cpu.push_back(1000.0 * cpu_seconds_of(usage));
  *shown = got.substr(0, got.find("] = Help : ") + 10);
  return true;
}

// The floors: cat started the same way writes the same bytes into a
// loopback TCP socket; cat reading a loopback TCP socket ends at its end.
bool floor_call(const std::string& file, size_t bytes, Figures* f) {
  TestListener listener;
  const int caller = connect_loopback(listener.port());
  const int door_end = listener.accept_caller();
  if (caller < 0 || door_end < 0) return false;
  const int file_fd = open(file.c_str(), O_RDONLY);
  const auto start = Clock::now();
  pid_t pid = spawn({"cat"}, {}, {}, file_fd, door_end);
  std::string got;
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  char buf[4096];
  while (got.size() < bytes && Clock::now() < deadline) {
    const ssize_t n = read(caller, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  const auto written = Clock::now();
  close(file_fd);
  waitpid(pid, nullptr, 0);
  if (got.size() < bytes) return false;
  f->startup_floor.push_back(ms(written - start));

  pid = spawn({"cat"}, {}, {}, door_end, -1);
  close(door_end);
  // Let it reach its read, as the door waits at its prompt.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  close(caller);
  const auto hung_up = Clock::now();
  waitpid(pid, nullptr, 0);
  f->hangup_floor.push_back(ms(Clock::now() - hung_up));
  return true;
}

void BM_StartUpToMenuAndHangUpOverTcp(benchmark::State& state) {
  DoorCopy door;
  if (!door.ok() || !fs::exists(build_dir() / "bin" / "ztdoor")) {
    state.SkipWithError("no built door and sample directory");
    return;
  }
  const std::string shown_file = (door.path() / "SHOWN.BIN").string();
  Figures f;
  for (auto _ : state) {
    std::string shown;
    if (!door_call(door, &f, &shown)) {
      state.SkipWithError("the call did not reach the menu or did not end cleanly");
      return;
    }
    std::ofstream(shown_file, std::ios::binary | std::ios::trunc) << shown;
    if (!floor_call(shown_file, shown.size(), &f)) {
      state.SkipWithError("the floor's run failed");
      return;
    }
    state.SetIterationTime(f.startup.back() / 1000.0);
  }
  state.counters["startup_ms"] = mean(f.startup);
  state.counters["startup_worst_ms"] = worst(f.startup);
  state.counters["startup_floor_ms"] = mean(f.startup_floor);
  state.counters["startup_ratio"] = mean(f.startup) / mean(f.startup_floor);
  // The medians: a start-up slowed by the shared machine moves the mean.
  state.counters["startup_median_ms"] = median(f.startup);
  state.counters["startup_floor_median_ms"] = median(f.startup_floor);
  state.counters["startup_median_ratio"] = median(f.startup) / median(f.startup_floor);
  state.counters["door_cpu_ms"] = mean(f.cpu);
  state.counters["hangup_worst_ms"] = worst(f.hangup);
  state.counters["hangup_mean_ms"] = mean(f.hangup);
  state.counters["hangup_floor_worst_ms"] = worst(f.hangup_floor);
  state.counters["hangup_ratio"] = worst(f.hangup) / worst(f.hangup_floor);
}
BENCHMARK(BM_StartUpToMenuAndHangUpOverTcp)
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
