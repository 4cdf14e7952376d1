// How many lines of a long display still reach the caller after a stop key:
// the caller (or the sysop) presses it when line 1, or line 2,000, of a
// 20,000-line display without pauses (58-byte lines) has arrived, and counts
// the display's lines that come after it. The key comes
//
//  - from the caller: Ctrl-X on the line itself, on each kind of line a board
//    launches the door with (tcp:, fd:, stdio on a pty), and on a shaped link
//    (tcp: across two network namespaces joined by a veth pair, netem on both
//    ends: 25 ms each way, 10 Mbit/s; where the kernel has no netem, tbf at
//    10 Mbit/s without the delay, and `delayed` 0), where the link's own
//    bytes in flight come after the key whatever the door does;
//  - from the sysop: Ctrl-X and F8 at the terminal (ncurses on a pty) and at a
//    watcher (the watch socket), the caller on tcp:.
//
// `lines_after` is the median of a run, `lines_after_max` its largest;
// `at_caller` the median of lines the caller had already been handed and not
// yet read when it sent the key (on a socket, FIONREAD). The shaped link needs
// root and iproute2 (ip, tc); without them its rows are skipped.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/display_bench_support.h"
#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/keys.h"
#include "comms/serial.h"
#include "comms/show_file.h"
#include "platform/console/console.h"
#include "platform/console/headless_console.h"
#include "platform/console/terminal_console.h"
#include "platform/pc/pc_machine.h"
#include "platform/process/idle.h"
#include "platform/process/program_exit.h"
#include "platform/process/write_all.h"
#include "platform/testing/line_pair.h"
#include "platform/testing/numbered_lines.h"
#include "platform/testing/test_dir.h"
#include "platform/watch/unix_socket.h"

namespace {

using line_testing::connect_loopback;
using line_testing::TestListener;
using line_testing::TestPty;

constexpr int kLines = 20000;
constexpr size_t kLineBytes = 58;
const std::string kEnd = "#END#";
const std::string kReady = "#READY#";
const std::string kReturning = "Returning You To The BBS";

enum class Line { kTcp, kFd, kStdioPty, kShaped };
enum class From { kCaller, kTerminal, kWatcher };
enum class Key { kCtrlX, kF8 };

// Runs a command quietly; true on exit code 0.
bool run(const std::string& command) { return system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Two network namespaces joined by a veth pair with netem on both ends, the
// door's end 10.231.77.1, the caller's 10.231.77.2; removed when it goes.
class ShapedLink {
 public:
  ShapedLink() {
    const std::string id = std::to_string(getpid());
    door_ns_ = "ztstopd" + id;
    caller_ns_ = "ztstopc" + id;
    if (geteuid() != 0 || !run("command -v ip") || !run("command -v tc")) return;
    const std::string d = "ip -n " + door_ns_ + " ", c = "ip -n " + caller_ns_ + " ";
    ok_ = run("ip netns add " + door_ns_) && run("ip netns add " + caller_ns_) &&
          run("ip link add zsd" + id + " type veth peer name zsc" + id) &&
          run("ip link set zsd" + id + " netns " + door_ns_) &&
          run("ip link set zsc" + id + " netns " + caller_ns_) &&
          run(d + "addr add 10.231.77.1/30 dev zsd" + id) &&
          run(c + "addr add 10.231.77.2/30 dev zsc" + id) && run(d + "link set lo up") &&
          run(c + "link set lo up") && run(d + "link set zsd" + id + " up") &&
          run(c + "link set zsc" + id + " up") &&
          shape("tc -n " + door_ns_ + " qdisc add dev zsd" + id + " root ") &&
          shape("tc -n " + caller_ns_ + " qdisc add dev zsc" + id + " root ");
  }
  ~ShapedLink() {
    run("ip netns del " + door_ns_);
    run("ip netns del " + caller_ns_);
  }
  ShapedLink(const ShapedLink&) = delete;
  ShapedLink& operator=(const ShapedLink&) = delete;
  bool ok() const { return ok_; }
  // Whether the link has its delay: a kernel without netem shapes the rate
  // alone (tbf), with no delay.
  bool delayed() const { return delayed_; }
  // Moves the calling thread into a namespace; false when it could not.
  static bool enter(const std::string& ns) {
    const int fd = open(("/var/run/netns/" + ns).c_str(), O_RDONLY | O_CLOEXEC);
    const bool entered = fd >= 0 && setns(fd, CLONE_NEWNET) == 0;
    if (fd >= 0) close(fd);
    return entered;
  }
  const std::string& door_ns() const { return door_ns_; }
  const std::string& caller_ns() const { return caller_ns_; }

 private:
  bool shape(const std::string& qdisc) {
    if (run(qdisc + "netem delay 25ms rate 10mbit")) {
      delayed_ = true;
      return true;
    }
    delayed_ = false;
    return run(qdisc + "tbf rate 10mbit burst 32kbit latency 50ms");
  }

  std::string door_ns_, caller_ns_;
  bool ok_ = false;
  bool delayed_ = false;
};

// The bytes a sysop's key is typed as: on the caller's line or the
// terminal, as a terminal sends it; at a watcher, the protocol's key message.
std::string key_bytes(From from, Key key) {
  if (from == From::kWatcher)
    return key == Key::kCtrlX ? std::string("k\x2d\x18", 3) : "k\x42" + std::string(1, '\0');
  return key == Key::kCtrlX ? "\x18" : "\x1b[19~";
}

// Reads until text has come (nothing follows it until the caller answers).
bool read_until(int fd, const std::string& text) {
  std::string got;
  char buf[256];
  while (fd >= 0 && got.find(text) == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) return false;
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    got.append(buf, static_cast<size_t>(n));
  }
  return fd >= 0;
}

struct Result {
  double lines_after = -1;
  double at_caller = 0;
};

// The caller's reading of the display: counts its lines, types the key (into
// key_fd) once line `at` has come, and returns the display's lines after it
// and the lines it held unread then.
Result read_display(int fd, int at, int key_fd, const std::string& key, const std::string& end) {
  Result result;
  std::string pending;
  int last = 0;
  int sent_at = -1;
  bool answered = false;
  static char buf[65536];
  while (fd >= 0) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) return Result{};
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    pending.append(buf, static_cast<size_t>(n));
    size_t from = 0;
    for (size_t lf; (lf = pending.find('\n', from)) != std::string::npos; from = lf + 1) {
      // A display line: five digits and a blank, 58 bytes with its CR LF.
      const size_t start = lf + 1 >= kLineBytes ? lf + 1 - kLineBytes : 0;
      if (lf + 1 - start == kLineBytes && pending[start + 5] == ' ' &&
          std::isdigit(static_cast<unsigned char>(pending[start]))) {
        last = 0;
        for (size_t i = start; i < start + 5; ++i) last = last * 10 + (pending[i] - '0');
      }
      if (sent_at < 0 && last >= at) {
        int unread = 0;
        ioctl(fd, FIONREAD, &unread);
        result.at_caller = static_cast<double>(unread) / kLineBytes;
        write_all(key_fd, key);
        sent_at = last;
      }
    }
    // A stop key the page count took first turns the run without pauses
    // off, and the pause asks: N ends the display there.
    if (!answered && pending.find("More? ") != std::string::npos) {
      write_all(fd, "N");
      answered = true;
    }
    if (pending.find(end) != std::string::npos) break;
    pending.erase(0, from > kLineBytes ? from - kLineBytes : 0);
  }
  if (sent_at < 0) return Result{};
  result.lines_after = last - sent_at;
  return result;
}

// The caller, in a process of its own.
using Caller = display_bench::CallerProcess<Result>;

// A reader that throws away what comes on fd until it goes (the terminal's
// screen, a watcher's frames).
class Drain {
 public:
  explicit Drain(int fd)
      : thread_([fd, this] {
          char buf[65536];
          while (!done_) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) > 0 && read(fd, buf, sizeof buf) <= 0) break;
          }
        }) {}
  ~Drain() {
    done_ = true;
    thread_.join();
  }
  Drain(const Drain&) = delete;
  Drain& operator=(const Drain&) = delete;

 private:
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// The sysop's side of a run: the terminal on a pty, or a watcher that has
// the keyboard; key_fd() is where its keys are typed.
class Sysop {
 public:
  Sysop(From from, const std::string& dir) {
    if (from == From::kTerminal) {
      pty_ = std::make_unique<TestPty>();
      winsize size{};
      size.ws_row = 25;
      size.ws_col = 80;
      ioctl(pty_->caller_fd(), TIOCSWINSZ, &size);
      setenv("TERM", "xterm", 1);
      stdio_ = std::make_unique<display_bench::StdioOn>(pty_->line_path());
      drain_ = std::make_unique<Drain>(pty_->caller_fd());
      console_start_with(std::make_unique<TerminalConsole>());
      key_fd_ = pty_->caller_fd();
      return;
    }
    console_start_with(std::make_unique<HeadlessConsole>("", ""));
    if (from != From::kWatcher) return;
    setenv("ZT_WATCH", (dir + "/watch.sock").c_str(), 1);
    console_watch(1);
    unsetenv("ZT_WATCH");
    key_fd_ = unix_socket_connect(dir + "/watch.sock");
    watcher_ = true;
    write_all(key_fd_, std::string("ZTW\x01", 4));
    drain_ = std::make_unique<Drain>(key_fd_);
    // The door greets its watcher when it next looks.
    console_present();
  }
  ~Sysop() {
    console_stop();
    drain_.reset();
    if (watcher_ && key_fd_ >= 0) close(key_fd_);
    stdio_.reset();
  }
  Sysop(const Sysop&) = delete;
  Sysop& operator=(const Sysop&) = delete;
  int key_fd() const { return key_fd_; }

 private:
  std::unique_ptr<TestPty> pty_;
  std::unique_ptr<display_bench::StdioOn> stdio_;
  std::unique_ptr<Drain> drain_;
  bool watcher_ = false;
  int key_fd_ = -1;
};

int terminal_connection(const std::string& host, int port) {
  if (host == "127.0.0.1") {
    const int fd = connect_loopback(port);
    int one = 1;
    if (fd >= 0) setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
  }
  for (int tries = 0; tries < 300; ++tries) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(0x0AE74D01);  // 10.231.77.1
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
      int one = 1;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      return fd;
    }
    close(fd);
    usleep(10000);
  }
  return -1;
}

// One display stopped by the key; lines_after -1 on a failure.
Result stopped_display(Line line, From from, Key key, int at, const ShapedLink* shaped,
                       const std::string& dir) {
  Sysop sysop(from, dir);
  std::unique_ptr<TestListener> listener;
  std::unique_ptr<TestPty> pty;
  std::unique_ptr<display_bench::StdioOn> stdio;
  std::function<int()> open_line;
  switch (line) {
    case Line::kTcp:
    case Line::kShaped: {
      const bool far = line == Line::kShaped;
      const std::string host = far ? "10.231.77.1" : "127.0.0.1";
      const int port = far ? 2323 : line_testing::free_loopback_port();
      setenv("ZTDOOR_COM1", ("tcp:" + host + ":" + std::to_string(port)).c_str(), 1);
      const std::string caller_ns = far ? shaped->caller_ns() : "";
      open_line = [host, port, caller_ns] {
        if (!caller_ns.empty() && !ShapedLink::enter(caller_ns)) return -1;
        return terminal_connection(host, port);
      };
      break;
    }
    case Line::kFd:
      listener = std::make_unique<TestListener>();
      open_line = [port = listener->port()] { return terminal_connection("127.0.0.1", port); };
      break;
    case Line::kStdioPty:
      pty = std::make_unique<TestPty>();
      open_line = [fd = pty->caller_fd()] { return fd; };
      setenv("ZTDOOR_COM1", "stdio", 1);
      break;
  }
  pc_machine_reset();
  display_bench::start_remote_call();
  door_call.BbsName = "Bench Board";
  const std::string end = key == Key::kF8 ? kReturning : kEnd;
  Caller caller([&] {
    const int fd = open_line();
    // As a caller at the menu: the command typed, then waiting for the
    // display.
    if (read_until(fd, kReady)) write_all(fd, "G");
    return read_display(fd, at, sysop.key_fd() < 0 ? fd : sysop.key_fd(), key_bytes(from, key),
                        end);
  });
  int handed_over = -1;
  if (line == Line::kFd) {
    handed_over = listener->accept_caller();
    setenv("ZTDOOR_COM1", ("fd:" + std::to_string(handed_over)).c_str(), 1);
    pc_machine_reset();
  }
  if (line == Line::kStdioPty) stdio = std::make_unique<display_bench::StdioOn>(pty->line_path());
  const int saved_ns = open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC);
  if (line == Line::kShaped && !ShapedLink::enter(shaped->door_ns())) return Result{};
  Result result;
  if (serial_open(0, 38400, 0, 0) == 0 && serial_set_line(0, 8) == 0) {
    try {
      // The caller is there and waiting, as at the menu, and the sysop's
      // watcher attached, before the display starts.
      serial_send(kReady);
      while (get_key() != 'G') idle_wait(10);
      show_file("BULLETIN");
      serial_send(kEnd);
      idle_flush();
    } catch (const ProgramExit&) {
      // F8: the caller has gone back to the board.
    }
    result = caller.report(Result{});
  }
  if (line == Line::kShaped) setns(saved_ns, CLONE_NEWNET);
  close(saved_ns);
  serial_close();
  pc_machine_reset();
  stdio.reset();
  unsetenv("ZTDOOR_COM1");
  return result;
}

void BM_Stop(benchmark::State& state, Line line, From from, Key key) {
  TestDir dir;
  dir.write("BULLETIN", numbered_lines(kLines, kLineBytes));
  std::unique_ptr<ShapedLink> shaped;
  if (line == Line::kShaped) {
    shaped = std::make_unique<ShapedLink>();
    if (!shaped->ok()) {
      state.SkipWithError("no shaped link: needs root, ip and tc");
      return;
    }
  }
  const auto at = static_cast<int>(state.range(0));
  std::vector<double> after, at_caller;
  for (auto _ : state) {
    const Result r = stopped_display(line, from, key, at, shaped.get(), dir.path());
    if (r.lines_after < 0) {
      state.SkipWithError("the display did not stop as the key asked");
      break;
    }
    after.push_back(r.lines_after);
    at_caller.push_back(r.at_caller);
  }
  if (after.empty()) return;
  state.counters["lines_after"] = display_bench::median(after);
  state.counters["lines_after_max"] = *std::max_element(after.begin(), after.end());
  state.counters["at_caller"] = display_bench::median(at_caller);
  if (shaped) state.counters["delayed"] = shaped->delayed() ? 1 : 0;
}

// clang-format off
BENCHMARK_CAPTURE(BM_Stop, tcp_ctrl_x, Line::kTcp, From::kCaller, Key::kCtrlX)->Arg(1)->Arg(2000)->Iterations(9);
BENCHMARK_CAPTURE(BM_Stop, fd_ctrl_x, Line::kFd, From::kCaller, Key::kCtrlX)->Arg(1)->Arg(2000)->Iterations(9);
BENCHMARK_CAPTURE(BM_Stop, stdio_ctrl_x, Line::kStdioPty, From::kCaller, Key::kCtrlX)->Arg(1)->Arg(2000)->Iterations(9);
BENCHMARK_CAPTURE(BM_Stop, shaped_ctrl_x, Line::kShaped, From::kCaller, Key::kCtrlX)->Arg(1)->Arg(2000)->Iterations(3);
BENCHMARK_CAPTURE(BM_Stop, terminal_ctrl_x, Line::kTcp, From::kTerminal, Key::kCtrlX)->Arg(1)->Arg(2000)->Iterations(9);
BENCHMARK_CAPTURE(BM_Stop, watcher_ctrl_x, Line::kTcp, From::kWatcher, Key::kCtrlX)->Arg(1)->Arg(2000)->Iterations(9);
BENCHMARK_CAPTURE(BM_Stop, terminal_f8, Line::kTcp, From::kTerminal, Key::kF8)->Arg(2000)->Iterations(3);
BENCHMARK_CAPTURE(BM_Stop, watcher_f8, Line::kTcp, From::kWatcher, Key::kF8)->Arg(2000)->Iterations(3);
// clang-format on

}  // namespace

BENCHMARK_MAIN();
