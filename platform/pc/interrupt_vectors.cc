#include "platform/pc/interrupt_vectors.h"

#include <array>
#include <atomic>
#include <csignal>
#include <mutex>

#include "platform/pc/io_ports.h"
#include "platform/process/host_signals.h"

namespace {

// What the BIOS leaves in the vectors of the hardware interrupt lines: a
// stray interrupt is acknowledged so the controller does not stay blocked.
void bios_stray_interrupt() { outb(0x20, 0x20); }
void bios_return() {}
// DOS's own Ctrl-Break handler ends the program; on Linux that is the default
// action of SIGINT, so while it is installed nothing watches the signal.
void dos_ctrl_break() {}

std::array<std::atomic<InterruptHandler>, 256>& table() {
  static std::array<std::atomic<InterruptHandler>, 256> vectors;
  return vectors;
}

void fill_table() {
  for (int n = 0; n < 256; ++n) {
    InterruptHandler h = (n >= 0x08 && n <= 0x0F) ? bios_stray_interrupt : bios_return;
    if (n == kCtrlBreakVector) h = dos_ctrl_break;
    table()[n].store(h);
  }
}

std::once_flag filled;
void ensure_filled() { std::call_once(filled, fill_table); }

std::recursive_mutex cpu_mutex;  // one interrupt at a time
thread_local bool interrupt_running = false;

void on_sigint() {
  InterruptHandler h = dos_get_vector(kCtrlBreakVector);
  if (h != nullptr) h();
}

}  // namespace

InterruptHandler dos_get_vector(uint8_t number) {
  ensure_filled();
  return table()[number].load();
}

void dos_set_vector(uint8_t number, InterruptHandler handler) {
  ensure_filled();
  table()[number].store(handler);
  if (number == kCtrlBreakVector) {
    if (handler == dos_ctrl_break) {
      unwatch_signal(SIGINT);
    } else {
      watch_signal(SIGINT, on_sigint);
    }
  }
}

void run_interrupt(uint8_t number) {
  std::lock_guard<std::recursive_mutex> lock(cpu_mutex);
  InterruptHandler h = dos_get_vector(number);
  bool outer = interrupt_running;
  interrupt_running = true;
  if (h != nullptr) h();
  interrupt_running = outer;
}

bool in_interrupt() { return interrupt_running; }

void reset_interrupt_vectors() {
  ensure_filled();
  fill_table();
  unwatch_signal(SIGINT);
}
