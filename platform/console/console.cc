#include "platform/console/console.h"

#include <poll.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/bios/bios_keyboard_buffer.h"
#include "platform/console/ending_note.h"
#include "platform/console/headless_console.h"
#include "platform/console/shell.h"
#include "platform/console/terminal_console.h"
#include "platform/dos/clock.h"
#include "platform/process/host_signals.h"
#include "platform/process/idle.h"
#include "platform/screen/pc_screen.h"
#include "platform/watch/watch_server.h"
#include "platform/wire/wire_setting.h"

namespace {

std::unique_ptr<ConsoleBackend> backend;
std::unique_ptr<WatchServer> watch;
uint64_t presented_generation = ~uint64_t{0};
int64_t presented_at_ms = 0;
// What the program had done at its last empty keyboard poll.
uint64_t polled_generation = ~uint64_t{0};
uint64_t polled_keys = ~uint64_t{0};

// A busy program polls the keyboard between lines of output; the screen is
// pushed at most this often then, and always when the program waits.
constexpr int64_t kBusyPresentIntervalMs = 30;
// Under a replaced clock the test moves time from outside; look again soon.
constexpr int kReplacedClockWaitMs = 20;

// Milliseconds on the kernel's coarse monotonic clock (a tick or so of
// resolution, against an interval of many ticks): a busy display asks after
// every line, and the precise clock cost a few percent of drawing the line.
int64_t coarse_now_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void present(bool waiting) {
  if (!backend) return;
  const TextScreen& screen = pc_screen();
  if (screen.generation() == presented_generation) return;
  const int64_t now = coarse_now_ms();
  if (!waiting && now - presented_at_ms < kBusyPresentIntervalMs) return;
  backend->present(screen);
  presented_generation = screen.generation();
  presented_at_ms = now;
}

// Until just past the next tick of the clock: everything the door does on
// its own (status clock, time limit, idle limit) changes only then.
int wait_deadline_ms() {
  if (!clock_source().real()) return kReplacedClockWaitMs;
  timeval now{};
  gettimeofday(&now, nullptr);
  return static_cast<int>(1000 - now.tv_usec / 1000) + 2;
}

int64_t busy_pumped_at_ms = 0;

// Whatever came: after a wait, and for keys that are not a person's typing.
void pump_all() {
  if (backend) backend->pump_keys();
  if (watch) watch->pump(pc_screen());
  busy_pumped_at_ms = coarse_now_ms();
}

// A busy program asks for keys after every line it shows. A person's keys at
// the terminal or a watcher's are looked for every kAsksPerLook asks, with
// one poll of their descriptors, and everything (the watchers' frames too)
// is pumped once a clock tick: a display makes thousands of asks a
// millisecond, and a look at every one would cost more than the lines, while
// a look once a tick would let the whole display go by before the sysop's
// key. A headless console's scripted keys are taken at every ask, the pace a
// test counts on; so is everything under a replaced clock, which moves only
// when a test says.
constexpr int kAsksPerLook = 128;
int asks_since_look = 0;

// The descriptors a person's keys come on, the back end's and the watchers',
// put at fds (room for `room`); how many. With the type-ahead full the keys
// stay where they are, and their descriptor stays readable: it is left out
// then, and only the deadline or a wake ends a wait.
nfds_t add_local_input_fds(pollfd* fds, size_t room) {
  nfds_t count = 0;
  if (backend && backend->input_fd() >= 0 && !bios_key_buffer_full()) {
    fds[count++] = {backend->input_fd(), POLLIN, 0};
  }
  if (watch) count += watch->poll_fds(fds + count, room - count);
  return count;
}

bool local_input_waiting() {
  pollfd fds[12];
  const nfds_t count = add_local_input_fds(fds, std::size(fds));
  return count > 0 && poll(fds, count, 0) > 0;
}

void busy_pump() {
  const bool throttled = clock_source().real() && coarse_now_ms() == busy_pumped_at_ms;
  if (!throttled) {
    asks_since_look = 0;
    pump_all();
    return;
  }
  if (backend && !backend->keys_typed_by_hand()) backend->pump_keys();
  if (++asks_since_look < kAsksPerLook) return;
  asks_since_look = 0;
  if (local_input_waiting()) pump_all();
}

void wait_for_input(int max_ms) {
  present(true);
  pollfd fds[12] = {{idle_wake_fd(), POLLIN, 0}};
  const nfds_t count = 1 + add_local_input_fds(fds + 1, std::size(fds) - 1);
  if (watch) max_ms = watch->wait_ms(pc_screen(), max_ms);
  if (poll(fds, count, max_ms) > 0 && (fds[0].revents & POLLIN) != 0) idle_clear_wake();
  pump_all();
}

bool shell_at_watcher(const std::string& program, const CutOff& cut_off, int* status) {
  if (!watch || !watch->run_shell(program, cut_off)) return false;
  *status = cut_off.now() ? -1 : 0;
  return true;
}

void key_wait() { wait_for_input(wait_deadline_ms()); }

void key_idle() {
  const uint64_t generation = pc_screen().generation();
  const uint64_t keys = bios_keys_taken();
  if (generation != polled_generation || keys != polled_keys) {
    // Something happened since the last empty poll: the program is busy.
    polled_generation = generation;
    polled_keys = keys;
    present(false);
    return;
  }
  wait_for_input(wait_deadline_ms());
}

void key_glance() { present(false); }

}  // namespace

ConsoleKind choose_console_kind() {
  if (line_on_stdio()) return ConsoleKind::kHeadless;
  const char* chosen = std::getenv("ZT_CONSOLE");
  if (chosen != nullptr && std::strcmp(chosen, "headless") == 0) return ConsoleKind::kHeadless;
  if (chosen != nullptr && std::strcmp(chosen, "terminal") == 0) return ConsoleKind::kTerminal;
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) ? ConsoleKind::kTerminal
                                                       : ConsoleKind::kHeadless;
}

void console_start_with(std::unique_ptr<ConsoleBackend> chosen) {
  console_stop();
  backend = std::move(chosen);
  presented_generation = polled_generation = polled_keys = ~uint64_t{0};
  bios_set_key_pump(busy_pump);
  bios_set_key_wait(key_wait);
  bios_set_key_idle(key_idle);
  bios_set_key_glance(key_glance);
  set_idle_waiter(wait_for_input);
}

void console_start() {
  ignore_file_size_signal();
  if (backend) return;
  if (choose_console_kind() == ConsoleKind::kTerminal) {
    console_start_with(std::make_unique<TerminalConsole>());
  } else {
    console_start_with(std::make_unique<HeadlessConsole>());
  }
}

void console_stop() {
  if (!backend) return;
  bios_set_key_pump(nullptr);
  bios_set_key_wait(nullptr);
  bios_set_key_idle(nullptr);
  bios_set_key_glance(nullptr);
  set_idle_waiter(nullptr);
  if (watch) {
    set_shell_elsewhere(nullptr);
    watch->finish(pc_screen());
    watch.reset();
  }
  backend->finish(pc_screen());
  backend.reset();
}

void console_watch(int node) {
  const char* setting = std::getenv("ZT_WATCH");
  if (setting == nullptr || *setting == '\0' || !backend || watch) return;
  std::string error;
  watch = WatchServer::listen(watch_path_for_node(setting, node), &error);
  if (!watch) {
    if (!stderr_is_a_line()) std::fprintf(stderr, "ZT_WATCH: %s\n", error.c_str());
    return;
  }
  set_shell_elsewhere(shell_at_watcher);
}

void console_present() { present(true); }
